/*
 * Checks whether a table's primary-key text fields fit whole in the change log. LargurasVagasChave
 * starts from the widths the procedure declares and narrows each slot to its MVINTEGGERAL column.
 * CamposChaveExcedentes pairs the first ten key fields with those slots. DescreveChaveExcedente
 * turns the fields that do not fit into a refusal message.
 */
#include "integration/LarguraChaveCaptura.h"

#include "db/Query.h"

#include <algorithm>
#include <fmt/format.h>

namespace integracao {
namespace {

// As PGRAVA_MVINTEGGERAL declares its key parameters.
constexpr int vagasProcedure[10] = {50, 50, 30, 30, 30, 30, 30, 30, 30, 30};

// RDB$FIELD_TYPE codes for CHAR and VARCHAR. Columns of any other type are skipped in both
// queries.
constexpr int tipoChar = 14;
constexpr int tipoVarchar = 37;

} // namespace

std::vector<int> LargurasVagasChave(db::Connection& conexao) {
    std::vector<int> vagas(std::begin(vagasProcedure), std::end(vagasProcedure));
    db::Query q(conexao);
    // COALESCE prefers the length in characters, because RDB$FIELD_LENGTH is in bytes and exceeds
    // it under multi-byte character sets.
    q.setSql("SELECT TRIM(RF.RDB$FIELD_NAME) AS CAMPO, F.RDB$FIELD_TYPE AS TIPO, "
             "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) AS LARGURA "
             "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
             "WHERE RF.RDB$RELATION_NAME = 'MVINTEGGERAL' AND RF.RDB$FIELD_NAME STARTING WITH 'CHAVE'");
    for (q.open(); !q.eof(); q.next()) {
        const auto campo = q.field("CAMPO").asString();
        // Only CHAVE0 to CHAVE9 qualify: six characters ending in a digit, and that digit is the
        // slot index. CHAVE10 or CHAVEX is ignored.
        if (campo.size() != 6 || campo[5] < '0' || campo[5] > '9')
            continue;
        const auto tipo = q.field("TIPO").asInt();
        if (tipo != tipoChar && tipo != tipoVarchar)
            continue;
        auto& vaga = vagas[static_cast<std::size_t>(campo[5] - '0')];
        // A slot can only narrow. Against a declared 50, a column of 100 keeps 50 and a column of
        // 40 makes it 40.
        vaga = std::min(vaga, static_cast<int>(q.field("LARGURA").asInt()));
    }
    return vagas;
}

std::vector<CampoChaveExcedente> CamposChaveExcedentes(db::Connection& conexao, const std::string& tabela) {
    db::Query q(conexao);
    q.setSql("SELECT TRIM(S.RDB$FIELD_NAME) AS CAMPO, F.RDB$FIELD_TYPE AS TIPO, "
             "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) AS LARGURA "
             "FROM RDB$RELATION_CONSTRAINTS RC "
             "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
             "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = RC.RDB$RELATION_NAME "
             "AND RF.RDB$FIELD_NAME = S.RDB$FIELD_NAME "
             "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
             "WHERE RC.RDB$RELATION_NAME = :TABELA AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
             "ORDER BY S.RDB$FIELD_POSITION");
    q.param("TABELA") = tabela;
    struct Campo {
        std::string nome;
        int largura;
    };
    // posicao counts every key segment, text or not, so a field's slot is its place in the key.
    // Fields past the tenth get no slot and are not checked.
    int posicao = 0;
    std::vector<std::pair<int, Campo>> candidatos;
    for (q.open(); !q.eof(); q.next(), ++posicao) {
        // Numbers and dates written as text fit the narrowest slot (at most 24 characters);
        // only text fields can outgrow one.
        const auto tipo = q.field("TIPO").asInt();
        if (posicao < 10 && (tipo == tipoChar || tipo == tipoVarchar))
            candidatos.push_back(
                {posicao, {q.field("CAMPO").asString(), static_cast<int>(q.field("LARGURA").asInt())}});
    }
    // The query is closed before LargurasVagasChave opens its own on the same connection. That
    // lookup is skipped entirely when no key field is text.
    q.close();
    std::vector<CampoChaveExcedente> excedentes;
    if (candidatos.empty())
        return excedentes;
    const auto vagas = LargurasVagasChave(conexao);
    for (const auto& [pos, campo] : candidatos) {
        const int vaga = vagas[static_cast<std::size_t>(pos)];
        if (campo.largura > vaga)
            excedentes.push_back({campo.nome, pos, campo.largura, vaga});
    }
    return excedentes;
}

std::string DescreveChaveExcedente(const std::string& tabela,
                                   const std::vector<CampoChaveExcedente>& campos) {
    std::string texto = fmt::format("Tabela {} não pode ter suas alterações registradas:", tabela);
    for (const auto& c : campos)
        texto +=
            fmt::format(" o campo {} da chave primária comporta {} caracteres e o registro de alterações "
                        "guarda no máximo {} (CHAVE{});",
                        c.campo, c.largura, c.vaga, c.posicao);
    // Turns the trailing ';' of the last field's sentence into a period. With no field at all, the
    // heading's ':' is what becomes the period.
    texto.back() = '.';
    texto += " As gravações do ERP nessa tabela falhariam.";
    return texto;
}

} // namespace integracao
