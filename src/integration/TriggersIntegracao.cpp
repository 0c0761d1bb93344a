#include "integration/TriggersIntegracao.h"

#include "integration/LarguraChaveCaptura.h"
#include "base/ComContexto.h"
#include "db/Transacoes.h"
#include "db/TransactionScope.h"
#include "integration/MontaTriggersIntegracao.h"
#include "schema/Erro.h"
#include "schema/PreparaConsulta.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace integracao {
namespace {

constexpr std::array<std::string_view, 3> sufixos = {"_INC", "_ALT", "_EXC"};

bool existeAlgumTrigger(db::Query& consultaTriggers, const std::string& tabela) {
    consultaTriggers.close();
    consultaTriggers.param("TABELA") = tabela;
    consultaTriggers.param("INC") = tabela + "_INC";
    consultaTriggers.param("ALT") = tabela + "_ALT";
    consultaTriggers.param("EXC") = tabela + "_EXC";
    consultaTriggers.open();
    const bool existe = !consultaTriggers.eof();
    consultaTriggers.close(); // no cursor left open across the DDL that follows
    return existe;
}

} // namespace

namespace {

// Appends the three CREATE TRIGGER texts built on the table's current key, or says why it gets
// none; a key field wider than its change-log slot is refused by name.
ResultadoTriggers montaCriacao(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                               db::Query& consultaChave, const std::string& tabela,
                               std::vector<std::string>& textos) {
    if (!TabelaPermiteIntegracao(tabela))
        return ResultadoTriggers::NaoPermitida;
    schema::ChavePrimaria campos;
    rotinas.LeChavePrimaria(consultaChave, tabela, campos);
    if (campos.front().empty())
        return ResultadoTriggers::SemChavePrimaria;
    if (const auto excedentes = CamposChaveExcedentes(conexao, tabela); !excedentes.empty())
        throw schema::Erro(DescreveChaveExcedente(tabela, excedentes));
    const auto montados = MontaTriggersIntegracao(tabela, campos);
    textos.insert(textos.end(), {montados.inclusao, montados.alteracao, montados.exclusao});
    return ResultadoTriggers::Criadas;
}

} // namespace

bool TabelaPermiteIntegracao(const std::string& tabela) {
    // Capturing the change log would make every recorded change record itself again; the
    // tables the delivery writes would turn every delivery (and every purge) into new
    // items to deliver, and the log would grow without end. The console's own bookkeeping
    // is no ERP data either.
    static constexpr std::string_view proprias[] = {
        "MVINTEGGERAL",        "MVINTEG",          "TABINTE",   "INTEGECF",         "INTEGMAQUINA",
        "REGISTROSINTEGRADOS", "MVINTEGTEMP",      "INTEGERRO", "FILAINTEGOFFLINE", "FILAINTEGOFFLINE_CAMPOS",
        "INTEGPENDENCIA",      "INTEGATUALIZACAO",
    };
    return std::find(std::begin(proprias), std::end(proprias), tabela) == std::end(proprias);
}

ResultadoTriggers CriaTriggersIntegracao(const schema::TRotinasComunsConfiguracao& rotinas,
                                         db::Connection& conexao, db::Query& query, db::Query& consultaChave,
                                         db::Query& consultaTriggers, const std::string& tabela) {
    // Checked here as well as by the caller: triggers on the change log would recurse.
    if (!TabelaPermiteIntegracao(tabela))
        return ResultadoTriggers::NaoPermitida;
    if (existeAlgumTrigger(consultaTriggers, tabela))
        return ResultadoTriggers::JaExistem;
    std::vector<std::string> textos;
    const auto resultado = montaCriacao(rotinas, conexao, consultaChave, tabela, textos);
    for (const auto& texto : textos)
        rotinas.ExecutaComando(conexao, query, texto);
    return resultado;
}

bool ExcluiTriggersIntegracao(const schema::TRotinasComunsConfiguracao& rotinas, db::Connection& conexao,
                              db::Query& query, db::Query& consultaTriggers, const std::string& tabela) {
    if (!existeAlgumTrigger(consultaTriggers, tabela))
        return false;
    for (auto sufixo : sufixos)
        rotinas.ExecutaComando(conexao, query, "DROP TRIGGER " + tabela + std::string(sufixo));
    return true;
}

TriggersSubstituidas SubstituiTriggersIntegracao(const schema::TRotinasComunsConfiguracao& rotinas,
                                                 db::Connection& conexao, db::Query& query,
                                                 db::Query& consultaChave, db::Query& consultaTriggers,
                                                 const std::string& tabela, bool recria) {
    TriggersSubstituidas feito;
    std::vector<std::string> comandos;
    if (existeAlgumTrigger(consultaTriggers, tabela)) {
        feito.excluidas = true;
        for (auto sufixo : sufixos)
            comandos.push_back("DROP TRIGGER " + tabela + std::string(sufixo));
    }
    if (recria)
        feito.criacao = montaCriacao(rotinas, conexao, consultaChave, tabela, comandos);
    if (comandos.empty())
        return feito;
    // As ExecutaComando, what is open is committed first; the drops and creations then share
    // one transaction.
    db::ConfirmaTransacao(conexao, 1);
    db::TransactionScope transacao(conexao);
    for (const auto& comando : comandos)
        base::comContexto<schema::Erro>("Erro ao executar comando " + comando + " : Motivo.: ", [&] {
            schema::preparaConsulta(conexao, query);
            query.setSql(comando);
            query.execute();
        });
    base::comContexto<schema::Erro>("Erro ao executar comando " + comandos.back() + " : Motivo.: ",
                                    [&] { transacao.commit(); });
    return feito;
}

} // namespace integracao
