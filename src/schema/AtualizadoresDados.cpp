// Triggers and data of TRotinasComunsConfiguracao: the trigger switch, the generator
// trigger, and the data updater that keeps its changes out of the change log.

#include "base/ComContexto.h"
#include "db/Error.h"
#include "db/Transacoes.h"
#include "db/TransactionScope.h"
#include "schema/Erro.h"
#include "schema/Pendencias.h"
#include "schema/PreparaConsulta.h"
#include "schema/TRotinasComunsConfiguracao.h"
#include "schema/TextoSql.h"

#include <vector>

namespace schema {

namespace {

// The events a DML trigger fires on: RDB$TRIGGER_TYPE packs up to three of them (1 insert,
// 2 update, 3 delete) in two-bit slots of the type plus one.
bool disparaEm(int tipo, int evento) {
    const int codigo = tipo + 1;
    for (int desloca : {1, 3, 5})
        if (((codigo >> desloca) & 3) == evento)
            return true;
    return false;
}

int eventoDa(const std::string& acao) {
    return acao == "A" ? 2 : acao == "I" ? 1 : 3;
}

} // namespace

std::vector<std::string> TRotinasComunsConfiguracao::triggersDaTabela(db::Connection& conexao,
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
    return nomes;
}

TRotinasComunsConfiguracao::TriggersDoPreenchimento
TRotinasComunsConfiguracao::triggersDoPreenchimento(db::Connection& conexao, const std::string& tabela,
                                                    const std::string& acao) const {
    db::Query lista(conexao);
    lista.setSql("SELECT TRIM(T.RDB$TRIGGER_NAME) AS NOME, T.RDB$TRIGGER_TYPE AS TIPO, "
                 "(SELECT COUNT(*) FROM RDB$DEPENDENCIES D WHERE D.RDB$DEPENDENT_NAME = T.RDB$TRIGGER_NAME "
                 "AND D.RDB$DEPENDED_ON_NAME = 'PGRAVA_MVINTEGGERAL') AS CAPTURA "
                 "FROM RDB$TRIGGERS T WHERE T.RDB$RELATION_NAME = :PTabela "
                 "AND COALESCE(T.RDB$SYSTEM_FLAG, 0) = 0 AND COALESCE(T.RDB$TRIGGER_INACTIVE, 0) = 0");
    lista.param("PTabela") = maiusculas(tabela);
    const int evento = eventoDa(acao);
    TriggersDoPreenchimento achados;
    for (lista.open(); !lista.eof(); lista.next()) {
        if (!disparaEm(static_cast<int>(lista.field("TIPO").asInt()), evento))
            continue;
        // An update goes without the ERP's own update triggers, as always; insert and delete
        // triggers stay on, and whatever stays on may reach the change log.
        if (evento == 2 && lista.field("CAPTURA").asInt() == 0)
            achados.desligar.push_back(lista.field("NOME").asString());
        else
            achados.suspenderCaptura = true;
    }
    return achados;
}

void TRotinasComunsConfiguracao::alternaTriggers(db::Connection& conexao, bool ativar, const std::string& tabela,
                                                 const std::vector<std::string>& nomes) const {
    // The switch-off is remembered in its own commit, and forgotten in the switch-on's: a
    // run that dies in between leaves the ERP's triggers for the next upgrade to switch on,
    // not off for good. Only those that were on are remembered.
    if (ExisteTabelaPendencias(conexao)) {
        db::Query memoria(conexao);
        if (ativar) {
            memoria.setSql("DELETE FROM INTEGPENDENCIA WHERE TAREFA = 'TRIGGER' AND VALOR = :PTabela "
                           "AND OBJETO = :PNome");
        } else {
            memoria.setSql(
                "INSERT INTO INTEGPENDENCIA (TAREFA, OBJETO, VALOR, DESDE) "
                "SELECT 'TRIGGER', TRIM(T.RDB$TRIGGER_NAME), TRIM(T.RDB$RELATION_NAME), CAST('NOW' AS DATE) "
                "FROM RDB$TRIGGERS T WHERE T.RDB$RELATION_NAME = :PTabela AND T.RDB$TRIGGER_NAME = :PNome "
                "AND COALESCE(T.RDB$TRIGGER_INACTIVE, 0) = 0 "
                "AND NOT EXISTS (SELECT 1 FROM INTEGPENDENCIA P WHERE P.TAREFA = 'TRIGGER' "
                "AND P.OBJETO = TRIM(T.RDB$TRIGGER_NAME))");
        }
        for (const auto& nome : nomes) {
            memoria.param("PTabela") = maiusculas(tabela);
            memoria.param("PNome") = nome;
            memoria.execute();
        }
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
    alternaTriggers(conexao, ativar, tabela, triggersDaTabela(conexao, tabela));
    tx.commit();
}

// The triggers change in a commit of their own, so the update that follows runs without them;
// what was open is committed first (it holds the previous step; if it cannot be committed,
// that step failed and must not pass for done).
void TRotinasComunsConfiguracao::alternaTriggersEmTransacaoPropria(db::Connection& conexao, bool ativar,
                                                                   const std::string& tabela,
                                                                   const std::vector<std::string>& nomes) const {
    db::ConfirmaTransacao(conexao, 1);
    db::TransactionScope tx(conexao);
    alternaTriggers(conexao, ativar, tabela, nomes);
    tx.commit();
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
    const bool comCondicao = !apara(condicao).empty();
    const bool atualiza = acao == "A";
    auto comando = [&] {
        if (atualiza) {
            db::Query update(conexao);
            update.setParamCheck(false);
            update.setSql("UPDATE " + tabela + " SET " + campos + (comCondicao ? " WHERE " + condicao : ""));
            update.execute();
            return;
        }
        preparaConsulta(conexao, query);
        if (acao == "I") {
            const bool consulta = comCondicao && condicao.compare(0, 6, "SELECT") == 0;
            query.setSql("INSERT INTO " + tabela + "(" + campos + ") " +
                         (consulta ? condicao : "VALUES (" + condicao + ")"));
        } else {
            query.setSql("DELETE FROM " + tabela + (comCondicao ? " WHERE " + condicao : ""));
        }
        query.execute();
    };
    AtualizaSemCaptura(conexao, tabela, acao, "fbAtualizaDados TAB:" + tabela + "Exceção: ", comando);
    return true;
}

// The console's own changes of rows stay out of the change log, and nobody else's do: the
// capture switch is set in the statement's transaction only, and put back before it commits,
// so every other connection reads it as committed and goes on recording. The ERP's own update
// triggers are off in commits of their own around the statement and nothing else, and a held
// row ends the wait after the connection's lock timeout, with the triggers on again and
// nothing changed.
void TRotinasComunsConfiguracao::AtualizaSemCaptura(db::Connection& conexao, const std::string& tabela,
                                                    const std::string& acao, const std::string& contextoErro,
                                                    const std::function<void()>& trabalho) const {
    // What is open holds the previous step; if it cannot be committed that step failed.
    db::ConfirmaTransacao(conexao, 1);
    const auto triggers = triggersDoPreenchimento(conexao, tabela, acao);
    if (!triggers.desligar.empty())
        db::emUso(tabela, [&] { alternaTriggersEmTransacaoPropria(conexao, false, tabela, triggers.desligar); });
    try {
        db::TransactionScope transacao(conexao);
        std::optional<CapturaEncontrada> encontrada;
        if (triggers.suspenderCaptura)
            encontrada = db::emUso("PARATLM", [&] { return suspendeCaptura(conexao); });
        db::emUso(tabela, trabalho);
        if (encontrada)
            restabeleceCaptura(conexao, *encontrada);
        db::emUso(tabela, [&] { transacao.commit(); });
    } catch (const std::exception& e) {
        if (!triggers.desligar.empty()) {
            try {
                alternaTriggersEmTransacaoPropria(conexao, true, tabela, triggers.desligar);
            } catch (const std::exception&) {
                // The original failure is the one to report; the triggers are remembered as
                // off, and the next upgrade switches them on.
            }
        }
        throw Erro(contextoErro + e.what());
    }
    if (!triggers.desligar.empty())
        alternaTriggersEmTransacaoPropria(conexao, true, tabela, triggers.desligar);
}

// Capture an administrator suspended stays suspended: a switch found set is left alone.
std::optional<TRotinasComunsConfiguracao::CapturaEncontrada>
TRotinasComunsConfiguracao::suspendeCaptura(db::Connection& conexao) const {
    if (!fbExisteObjeto(conexao, "INTEGGERAL", "PARATLM", tipo::campo))
        return std::nullopt;
    const auto valor = conexao.scalar("SELECT FIRST 1 INTEGGERAL FROM PARATLM");
    if (!db::isNull(valor) && db::asInt(valor) != 0)
        return std::nullopt;
    DefineIntegGeral(conexao, 1);
    return CapturaEncontrada{.nula = db::isNull(valor)};
}

void TRotinasComunsConfiguracao::restabeleceCaptura(db::Connection& conexao,
                                                    const CapturaEncontrada& encontrada) const {
    if (!encontrada.nula) {
        DefineIntegGeral(conexao, 0);
        return;
    }
    db::Query query(conexao);
    query.setSql("UPDATE PARATLM SET INTEGGERAL = :VALOR");
    query.param("VALOR") = db::Value{};
    query.execute();
}

} // namespace schema
