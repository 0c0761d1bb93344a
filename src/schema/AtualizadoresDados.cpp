// Triggers and data of TRotinasComunsConfiguracao: the trigger switch, the generator
// trigger, and the data updater that keeps its changes out of the change log.

#include "base/ComContexto.h"
#include "db/Transacoes.h"
#include "db/TransactionScope.h"
#include "schema/DesfazSemFalha.h"
#include "schema/Erro.h"
#include "schema/Pendencias.h"
#include "schema/PreparaConsulta.h"
#include "schema/TRotinasComunsConfiguracao.h"
#include "schema/TextoSql.h"

#include <vector>

namespace schema {

void TRotinasComunsConfiguracao::alternaTriggers(db::Connection& conexao, bool ativar,
                                                 const std::string& tabela) const {
    db::Query lista(conexao);
    lista.setSql(" Select RDB$Triggers.RDB$Trigger_Name As NomeTrigger  From RDB$Triggers                    "
                 "                Where RDB$Triggers.RDB$Relation_Name = :PTabela       And Rdb$Flags = 1    "
                 "                              ");
    lista.param("PTabela") = maiusculas(tabela);
    lista.open();
    // The names are read before any is altered: the list is not walked while it changes.
    std::vector<std::string> nomes;
    for (; !lista.eof(); lista.next())
        nomes.push_back(apara(lista.field("NomeTrigger").asString()));
    lista.close();

    // The list also names the triggers the server made for CHECK constraints; the server
    // refuses to alter those, and switching a CHECK off would let bad rows in. They stay.
    db::Query sistema(conexao);
    sistema.setSql("SELECT RDB$TRIGGER_NAME FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = :PTabela "
                   "AND COALESCE(RDB$SYSTEM_FLAG, 0) <> 0");
    sistema.param("PTabela") = maiusculas(tabela);
    for (sistema.open(); !sistema.eof(); sistema.next())
        std::erase(nomes, apara(sistema.field("RDB$TRIGGER_NAME").asString()));
    sistema.close();

    // The switch-off is remembered in its own commit, and forgotten in the switch-on's: a
    // run that dies in between leaves the ERP's triggers for the next upgrade to switch on,
    // not off for good. Only those that were on are remembered.
    if (ExisteTabelaPendencias(conexao)) {
        db::Query memoria(conexao);
        if (ativar) {
            memoria.setSql("DELETE FROM INTEGPENDENCIA WHERE TAREFA = 'TRIGGER' AND VALOR = :PTabela");
        } else {
            memoria.setSql(
                "INSERT INTO INTEGPENDENCIA (TAREFA, OBJETO, VALOR, DESDE) "
                "SELECT 'TRIGGER', TRIM(T.RDB$TRIGGER_NAME), TRIM(T.RDB$RELATION_NAME), CAST('NOW' AS DATE) "
                "FROM RDB$TRIGGERS T WHERE T.RDB$RELATION_NAME = :PTabela AND T.RDB$FLAGS = 1 "
                "AND COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(T.RDB$TRIGGER_INACTIVE, 0) = 0 "
                "AND NOT EXISTS (SELECT 1 FROM INTEGPENDENCIA P WHERE P.TAREFA = 'TRIGGER' "
                "AND P.OBJETO = TRIM(T.RDB$TRIGGER_NAME))");
        }
        memoria.param("PTabela") = maiusculas(tabela);
        memoria.execute();
    }

    db::Query comando(conexao);
    comando.setParamCheck(false);
    for (const auto& nome : nomes) {
        comando.setSql(" Alter Trigger " + nome + (ativar ? " Active " : " Inactive "));
        comando.execute();
    }
}

void TRotinasComunsConfiguracao::AtivaDesativaTriggers(db::Connection& conexao, bool ativar,
                                                       const std::string& tabela) const {
    db::TransactionScope tx(conexao);
    alternaTriggers(conexao, ativar, tabela);
    tx.commit();
}

// The switch as fbAtualizaDados needs it: what is open is committed first, the triggers
// change in a transaction of their own (so other connections see them off while the
// update runs), and a new transaction is left open for the next step.
void TRotinasComunsConfiguracao::alternaTriggersEmTransacaoPropria(db::Connection& conexao, bool ativar,
                                                                   const std::string& tabela) const {
    try {
        // What is open holds the previous step; if it cannot be committed that step
        // failed, and must not pass for done.
        db::ConfirmaTransacao(conexao, 1);
        db::IniciaTransacao(conexao, 1);
        alternaTriggers(conexao, ativar, tabela);
        db::ConfirmaTransacao(conexao, 1);
    } catch (...) {
        desfazSemFalha(conexao);
        throw;
    }
    db::IniciaTransacao(conexao, 1);
}

void TRotinasComunsConfiguracao::CriaTriggerGenerator(db::Connection& conexao, const std::string& tabela,
                                                      const std::string& campo,
                                                      const std::string& generator) const {
    db::TransactionScope tx(conexao);
    base::comContexto<Erro>("Erro ao criar trigger para o generator:" + generator + "; ", [&] {
        db::Query query(conexao);
        query.setParamCheck(false);
        query.setSql("CREATE OR ALTER TRIGGER " + tabela + "_BI FOR " + tabela + "\r" +
                     "ACTIVE BEFORE INSERT POSITION 0" + "\r" + "AS" + "\r" + "BEGIN" + "\r" + "    new." +
                     campo + " = gen_id(" + generator + ",1);         " + "\r" + "END");
        query.execute();
        tx.commit();
    });
}

void TRotinasComunsConfiguracao::DefineIntegGeral(db::Connection& conexao, int valor) const {
    if (!fbExisteObjeto(conexao, "INTEGGERAL", "PARATLM", tipo::campo))
        return;
    db::Query query(conexao);
    query.setParamCheck(false);
    query.setSql("Update ParaTlm                 Set IntegGeral = " + std::to_string(valor));
    query.execute();
}

bool TRotinasComunsConfiguracao::fbAtualizaDados(db::Connection& conexao, db::Query& query,
                                                 const std::string& acao, const std::string& tabela,
                                                 const std::string& campos,
                                                 const std::string& condicao) const {
    db::ConfirmaTransacao(conexao, 1);
    db::IniciaTransacao(conexao, 1);
    const auto encontrada = suspendeCaptura(conexao);

    const bool comCondicao = !apara(condicao).empty();
    const bool atualiza = acao == "A";
    if (atualiza) {
        // Five commits: switch on, triggers off, the update, triggers on, switch off.
        // Triggers that cannot be switched off fail as the switch fails, with its own
        // text; nothing was switched, and capture is put back on all the same.
        try {
            alternaTriggersEmTransacaoPropria(conexao, false, tabela);
        } catch (...) {
            restauraCaptura(conexao, tabela, false, encontrada);
            throw;
        }
    }
    try {
        if (atualiza) {
            db::Query update(conexao);
            update.setParamCheck(false);
            update.setSql("UPDATE " + tabela + " SET " + campos + (comCondicao ? " WHERE " + condicao : ""));
            update.execute();
            alternaTriggersEmTransacaoPropria(conexao, true, tabela);
        } else {
            preparaConsulta(conexao, query);
            if (acao == "I") {
                const bool consulta = comCondicao && condicao.compare(0, 6, "SELECT") == 0;
                query.setSql("INSERT INTO " + tabela + "(" + campos + ") " +
                             (consulta ? condicao : "VALUES (" + condicao + ")"));
            } else {
                query.setSql("DELETE FROM " + tabela + (comCondicao ? " WHERE " + condicao : ""));
            }
            query.execute();
        }
        restabeleceCaptura(conexao, encontrada);
        db::ConfirmaTransacao(conexao, 1);
    } catch (const std::exception& e) {
        restauraCaptura(conexao, tabela, atualiza, encontrada);
        throw Erro("fbAtualizaDados TAB:" + tabela + "Exceção: " + e.what());
    }
    return true;
}

// The switch goes back to what it was, not to 0: capture an administrator suspended stays
// suspended. The value to go back to is remembered in the same commit as the suspension, so
// a run that dies in between leaves it for the next upgrade; when an earlier run died so,
// its remembered value (not the 1 it left behind) is the one found.
TRotinasComunsConfiguracao::CapturaEncontrada
TRotinasComunsConfiguracao::suspendeCaptura(db::Connection& conexao) const {
    CapturaEncontrada encontrada;
    if (!fbExisteObjeto(conexao, "INTEGGERAL", "PARATLM", tipo::campo))
        return encontrada;
    encontrada.coluna = true;
    const bool memoria = ExisteTabelaPendencias(conexao);
    const auto pendentes = memoria ? LePendencias(conexao, pendencia::integGeral) : std::vector<Pendencia>{};
    if (!pendentes.empty()) {
        encontrada.valor = pendentes.front().valor;
    } else {
        const auto valor = conexao.scalar("SELECT FIRST 1 INTEGGERAL FROM PARATLM");
        if (!db::isNull(valor))
            encontrada.valor = std::to_string(db::asInt(valor));
    }
    if (memoria)
        RegistraPendencia(conexao, pendencia::integGeral, "PARATLM", encontrada.valor);
    DefineIntegGeral(conexao, 1);
    return encontrada;
}

void TRotinasComunsConfiguracao::restabeleceCaptura(db::Connection& conexao,
                                                    const CapturaEncontrada& encontrada) const {
    if (!encontrada.coluna)
        return;
    if (encontrada.valor == "0") {
        DefineIntegGeral(conexao, 0);
    } else {
        db::Query query(conexao);
        query.setSql("UPDATE PARATLM SET INTEGGERAL = :VALOR");
        if (encontrada.valor)
            query.param("VALOR") = static_cast<int>(std::stol(*encontrada.valor));
        else
            query.param("VALOR") = db::Value{};
        query.execute();
    }
    if (ExisteTabelaPendencias(conexao))
        ConcluiPendencia(conexao, pendencia::integGeral, "PARATLM");
}

// After a failed data update: the failed work is dropped, the triggers are on again and
// the capture switch is back at the value found, committed, so that capture does not stay
// suspended for the other connections.
void TRotinasComunsConfiguracao::restauraCaptura(db::Connection& conexao, const std::string& tabela,
                                                 bool religaTriggers,
                                                 const CapturaEncontrada& encontrada) const {
    desfazSemFalha(conexao);
    if (religaTriggers) {
        try {
            alternaTriggersEmTransacaoPropria(conexao, true, tabela);
        } catch (const std::exception&) {
            // The original failure is the one to report.
        }
    }
    try {
        db::TransactionScope transacao(conexao);
        restabeleceCaptura(conexao, encontrada);
        transacao.commit();
    } catch (const std::exception&) {
        // The original failure is the one to report; the next upgrade puts the switch back.
    }
}

} // namespace schema
