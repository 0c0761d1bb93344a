/*
 * Builds the text of PATUALIZANUMORD from fixed line groups and creates or runs it on the server.
 * TextoProcedureNumOrd picks the groups for the server variant and joins them with the acrescenta
 * helpers, adding one renumera block for each column length 12, 15 and 20. CriaProcedureNumOrd
 * asks rotinas for the connection's variant, creates the procedure only when RDB$PROCEDURES has
 * none of that name, and can then execute it, all inside one transaction scope; a failure becomes
 * a returned message instead of an exception.
 */
#include "integration/CriaProcedureNumOrd.h"

#include "db/Query.h"
#include "db/TransactionScope.h"

#include <span>
#include <string_view>

namespace integracao {
namespace {

using schema::ServerVariant;

// The source of PATUALIZANUMORD in pieces, one line each.

constexpr std::string_view declaracoes[] = {
    "create or alter procedure PATUALIZANUMORD", "as",
    "declare variable TABELA VARCHAR32;",        "declare variable MINTEGGERAL varchar(1);",
    "declare variable TCAMPO VARCHAR32;",        "declare variable NOMECAMPO VARCHAR32;",
};

// Only the Firebird 3 loops fetch trigger names into NOMETRIGGER, so TextoProcedureNumOrd declares
// it only for that variant.
constexpr std::string_view declaracaoTrigger[] = {
    "declare variable NOMETRIGGER VARCHAR32;",
};

// Every NUMORD column of a user table, but for the tables left out.
constexpr std::string_view colunasNumOrd[] = {
    "begin",
    "   SELECT PARATLM.INTEGGERAL FROM PARATLM INTO :MINTEGGERAL;",
    "   IF (:MINTEGGERAL = 0) THEN",
    "      BEGIN",
    "      execute statement 'Update paratlm set INTEGGERAL = 1';",
    "      for",
    "         select TRIM(RDB$RELATION_FIELDS.rdb$relation_name),",
    "                TRIM(RDB$RELATION_FIELDS.rdb$field_name),",
    "                TRIM(rdb$fields.rdb$field_length)",
    "                FROM RDB$RELATION_FIELDS",
    "           left join rdb$fields on rdb$fields.rdb$field_name = RDB$RELATION_FIELDS.rdb$field_source",
    "              WHERE  RDB$RELATION_NAME NOT STARTING WITH 'RDB$'",
    "                 and RDB$RELATION_FIELDS.RDB$FIELD_NAME like '%NUMORD%'",
    "                 and rdb$relation_fields.RDB$FIELD_NAME <> 'NUMORDEM'",
    "                 and RDB$RELATION_FIELDS.rdb$relation_name <> 'PARACAD'",
    "                 and RDB$RELATION_FIELDS.rdb$relation_name <> 'MVGERAL'",
    "                 and RDB$RELATION_FIELDS.rdb$relation_name <> 'PARAMSPED'",
    "      into :TABELA,:NOMECAMPO,:TCampo Do",
    "        begin",
};

// The inactive flag is written straight into the system table for the table the outer loop holds
// in :tabela; the Firebird 3 groups reach the same triggers through ALTER TRIGGER.
constexpr std::string_view desligaTriggersFirebird2[] = {
    "        update rdb$triggers",
    "           set rdb$triggers.rdb$trigger_inactive = 1",
    "         where rdb$triggers.rdb$trigger_type in (3,4)",
    "           and rdb$triggers.rdb$relation_name = :tabela",
    "           and rdb$triggers.rdb$trigger_inactive = 0;",
};

constexpr std::string_view religaTriggersFirebird2[] = {
    "        update rdb$triggers",
    "          set rdb$triggers.rdb$trigger_inactive = 0",
    "         where rdb$triggers.rdb$trigger_type in (3,4)",
    "           and rdb$triggers.rdb$relation_name = :tabela",
    "           and rdb$triggers.rdb$trigger_inactive = 1;",
};

// Only the table's own triggers: those of its CHECK constraints cannot be altered.
constexpr std::string_view desligaTriggersFirebird3[] = {
    "        for",
    "           select TRIM(rdb$triggers.rdb$trigger_name)",
    "             from rdb$triggers",
    "            where rdb$triggers.rdb$trigger_type in (3,4)",
    "              and rdb$triggers.rdb$relation_name = :tabela",
    "              and coalesce(rdb$triggers.rdb$system_flag, 0) = 0",
    "              and rdb$triggers.rdb$trigger_inactive = 0",
    "           into :NOMETRIGGER do",
    "           execute statement 'alter trigger ' || :NOMETRIGGER || ' inactive';",
};

constexpr std::string_view religaTriggersFirebird3[] = {
    "        for",
    "           select TRIM(rdb$triggers.rdb$trigger_name)",
    "             from rdb$triggers",
    "            where rdb$triggers.rdb$trigger_type in (3,4)",
    "              and rdb$triggers.rdb$relation_name = :tabela",
    "              and coalesce(rdb$triggers.rdb$system_flag, 0) = 0",
    "              and rdb$triggers.rdb$trigger_inactive = 1",
    "           into :NOMETRIGGER do",
    "           execute statement 'alter trigger ' || :NOMETRIGGER || ' active';",
};

// The empty first entry gives a blank line; then END closes the loop body, capture is switched
// back on, END closes the IF, and end closes the procedure. The reset sits inside the IF, so a
// call made while capture was already off changes nothing.
constexpr std::string_view fim[] = {
    "", "     END", "     execute statement 'Update paratlm set Paratlm.integgeral = 0';", "   END", "end",
};

using Linhas = std::span<const std::string_view>;

// Every line but the first is preceded by a single CR, unlike the CR LF of PGRAVA_MVINTEGGERAL. An
// empty line still adds a break, which yields the blank lines of the source, and the text never
// ends in a separator.
void acrescenta(std::string& texto, std::string_view linha) {
    if (!texto.empty())
        texto += '\r';
    texto += linha;
}

void acrescenta(std::string& texto, Linhas linhas) {
    for (auto linha : linhas)
        acrescenta(texto, linha);
}

// The update of a column of 12, 15 or 20 characters: "90" and the value from its third
// character on, then a blank line.
void renumera(std::string& texto, ServerVariant variante, int tamanho) {
    // For tamanho 15 on Firebird 3, resto is SUBSTRING('||:NOMECAMPO||' FROM 3 FOR 13), so for
    // column X of table T the server runs update T set X = "90"|| SUBSTRING(X FROM 3 FOR 13) WHERE
    // X<> "". Characters 3 to 15 follow the two new ones, and the value keeps 15 characters.
    // SUBSTR takes the end position rather than a count, so Firebird 2 gets 15 there.
    const auto n = std::to_string(tamanho);
    const std::string resto =
        variante == ServerVariant::Firebird2
            ? "SUBSTR('||:NOMECAMPO||',3," + n + ")"
            : "SUBSTRING('||:NOMECAMPO||' FROM 3 FOR " + std::to_string(tamanho - 2) + ")";
    const std::string linhas[] = {
        "        if (:TCampo = " + n + " ) then",
        "          execute statement 'update ' || :TABELA || ' set '|| NOMECAMPO ||' = \"90\"|| " + resto +
            " WHERE '|| NOMECAMPO|| '<> \"\"';",
        "",
    };
    for (const auto& linha : linhas)
        acrescenta(texto, linha);
}

} // namespace

// The pieces follow PSQL order: the declarations; the loop header up to its body's begin; the
// disable step and a blank line; one renumera block per length; the re-enable step; and then fim,
// which closes the body, the IF and the procedure.
std::string TextoProcedureNumOrd(ServerVariant variante) {
    const bool firebird2 = variante == ServerVariant::Firebird2;
    std::string texto;
    acrescenta(texto, declaracoes);
    if (!firebird2)
        acrescenta(texto, declaracaoTrigger);
    acrescenta(texto, colunasNumOrd);
    acrescenta(texto, firebird2 ? Linhas(desligaTriggersFirebird2) : Linhas(desligaTriggersFirebird3));
    acrescenta(texto, "");
    for (int tamanho : {12, 15, 20})
        renumera(texto, variante, tamanho);
    acrescenta(texto, firebird2 ? Linhas(religaTriggersFirebird2) : Linhas(religaTriggersFirebird3));
    acrescenta(texto, fim);
    return texto;
}

std::optional<std::string> CriaProcedureNumOrd(const schema::TRotinasComunsConfiguracao& rotinas,
                                               db::Connection& cnQuorvan, bool executa) {
    try {
        db::TransactionScope transacao(cnQuorvan);
        // A procedure body: its ":name" are variables, not parameters.
        db::Query query(cnQuorvan);
        query.setParamCheck(false);
        // Upper-casing both sides matches the name in any stored case. A procedure that already
        // exists is kept as it is and is not rewritten from TextoProcedureNumOrd.
        query.setSql(
            "select * from rdb$procedures where upper(rdb$procedure_name) = upper(\"PATUALIZANUMORD\")");
        query.open();
        const bool existe = !query.eof();
        query.close();
        if (!existe) {
            // The variant is read from the connection only when the text is actually needed.
            query.setSql(TextoProcedureNumOrd(rotinas.variante(cnQuorvan)));
            query.execute();
        }
        // The run goes through the same query and transaction, so a procedure created just above
        // can be executed before anything is committed.
        if (executa) {
            query.setSql("Execute Procedure PATUALIZANUMORD");
            query.execute();
        }
        transacao.commit();
        return std::nullopt;
    } catch (const std::exception& e) {
        // Any std::exception from the lookup, the creation or the run ends up here. Leaving the
        // try destroys query first and then transacao, which is not committed by then.
        return std::string("Erro ao criar/executar procedure PAtualizaNumOrd.\rMotivo: ") + e.what();
    }
}

} // namespace integracao
