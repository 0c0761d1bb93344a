#include "integration/CriaTabelaRegistrosIntegrados.h"

#include "base/ComContexto.h"
#include "db/Transacoes.h"
#include "db/TransactionScope.h"
#include "integration/GaranteEstrutura.h"
#include "schema/DesfazSemFalha.h"
#include "schema/Erro.h"

#include <string>

namespace integracao {
namespace {

constexpr const char* copiaEntregas =
    "INSERT INTO registrosintegrados (ORDEM, MAQUINA, MAQUINAECF, DATAINTEG) SELECT INTEGMAQUINA.ORDEM, "
    "INTEGMAQUINA.MAQUINA, INTEGMAQUINA.MAQUINAECF, INTEGMAQUINA.dataatual from INTEGMAQUINA";

constexpr const char* triggerExclusaoItem =
    "CREATE OR ALTER trigger mvinteggeral_ad0 for mvinteggeral\r"
    "active after delete position 0\r"
    "AS\r"
    "begin\r"
    "   DELETE FROM registrosintegrados WHERE REGISTROSINTEGRADOS.ordem = OLD.ordem;\r"
    "end";

constexpr const char* triggerInclusaoEntrega =
    "CREATE OR ALTER trigger integmaquina_ai0 for integmaquina\r"
    "active after insert position 0\r"
    "AS\r"
    "begin\r"
    "  INSERT INTO REGISTROSINTEGRADOS (ORDEM, MAQUINA, MAQUINAECF, DATAINTEG)\r"
    "       VALUES (NEW.ORDEM, NEW.MAQUINA, NEW.MAQUINAECF, (select cast(\"NOW\" as timestamp) from "
    "rdb$database));\r"
    "end";

// The table was created by this run and could not be completed and filled: it goes again.
// The caller's query lets go of the statement that failed on it first, or the table would
// be in use. A failure here leaves the table in place; the first failure is the one to
// report.
void descartaTabelaNova(db::Connection& conexao, db::Query& query) noexcept {
    schema::desfazSemFalha(conexao);
    try {
        query.close();
        query.clearSql();
        db::TransactionScope tx(conexao);
        db::Query drop(conexao);
        drop.setSql("DROP TABLE REGISTROSINTEGRADOS");
        drop.execute();
        tx.commit();
    } catch (const std::exception&) {
    }
}

} // namespace

void CriaTabelaRegistrosIntegrados(const schema::TRotinasComunsConfiguracao& rotinas,
                                   db::Connection& cnQuorvan, db::Query& query) {
    const auto& tabela = tabelas::registrosIntegrados;
    base::comContexto<schema::Erro>("Erro ao criar tabela RegistrosIntegrados. Motivo.: ", [&] {
        db::TransactionScope tx(cnQuorvan);
        const bool existia =
            rotinas.fbExisteObjeto(cnQuorvan, "", std::string(tabela.nome), schema::tipo::tabela);
        try {
            for (const auto& coluna : tabela.colunas)
                GaranteColuna(rotinas, cnQuorvan, query, tabela, coluna);
            GaranteChavePrimaria(rotinas, cnQuorvan, query, tabela);
            if (!existia)
                rotinas.ExecutaComando(cnQuorvan, query, copiaEntregas);
        } catch (const std::exception&) {
            if (!existia)
                descartaTabelaNova(cnQuorvan, query);
            throw;
        }
        rotinas.ExecutaComando(cnQuorvan, query, triggerExclusaoItem);
        rotinas.ExecutaComando(cnQuorvan, query, triggerInclusaoEntrega);
        tx.commit();
    });
}

} // namespace integracao
