/*
 * Updates the cash posting period at login in three stages: it reads ParaCxa's parameters, then
 * the branch's balance and period, then writes the periods inside a transaction. A failure at any
 * stage shows a warning and returns instead of passing the exception up. The logged-in branch is
 * written through compartilhada_ from the server's date. The active branches are written through
 * cnQuorvan_ from the movement date. Each period runs from diasAnteriores days before its date to
 * diasPosteriores days after.
 */
#include "login/PeriodoCaixa.h"

#include "base/ComContexto.h"
#include "db/Query.h"
#include "db/TransactionScope.h"
#include "login/Erro.h"
#include "login/TipoErro.h"

#include <chrono>
#include <optional>

namespace login {
namespace {

// Adding through sys_days rolls over month and year ends: the first of a month minus one day gives
// the last day of the month before.
base::Data soma(base::Data data, int dias) {
    return base::Data{std::chrono::sys_days(data) + std::chrono::days(dias)};
}

} // namespace

void PeriodoCaixa::AtualizaPeriodoCaixa(const Dados& dados) {
    int diasAnteriores = 0;
    int diasPosteriores = 0;
    try {
        db::Query parametros(cnQuorvan_);
        parametros.setSql("Select PerLancAut, DiasAnteriores, DiasPosteriores  From   ParaCxa");
        parametros.open();
        // Automatic posting is off unless PerLancAut is exactly "S"; with no row, nothing is
        // written and nothing is shown.
        if (parametros.eof() || parametros.field("PerLancAut").asString() != "S")
            return;
        diasAnteriores = static_cast<int>(parametros.field("DiasAnteriores").asInt());
        diasPosteriores = static_cast<int>(parametros.field("DiasPosteriores").asInt());
    } catch (const std::exception&) {
        prompts_.message(app::Icon::Warning, app::TituloAlerta,
                         "Atenção!!! Executar a atualização da base de dados.");
        return;
    }

    // The branch's balance and period are read before anything is written; a database without
    // them gets the same warning as a failed write, and the login goes on.
    bool existe = false;
    try {
        db::Query saldo(cnQuorvan_);
        saldo.setSql(
            "Select DataSaldo                  From   SaldosT                    Where  CodEmpresa = "
            ":PCodEmpresa    and  SaldoInicial = \"S\"         ");
        saldo.param("PCodEmpresa") = dados.filialLogin;
        saldo.open();
        const bool temSaldo = !saldo.eof();
        saldo.close();
        // A missing balance only warns; the period is still read and written.
        if (!temSaldo)
            prompts_.message(
                app::Icon::Warning, app::TituloAlerta,
                "Atenção!!! O saldo de caixa desta filial não foi encontrado. Efetuar seu cadastramento.");

        db::Query periodo(cnQuorvan_);
        periodo.setSql(
            "Select DataIni                    From   PeriCxa                    Where  CodEmpresa = "
            ":PCodEmpresa  ");
        periodo.param("PCodEmpresa") = dados.filialLogin;
        periodo.open();
        // existe later decides whether the logged-in branch's row is updated or inserted.
        existe = !periodo.eof();
        std::optional<base::Data> dataIni;
        // A null DataIni leaves dataIni empty, which never stops the update.
        if (existe && !periodo.field("DataIni").isNull())
            dataIni = periodo.field("DataIni").asTimestamp().dia();
        periodo.close();
        // A movement date before the stored start changes no period: with a start on day 10 and a
        // movement on day 9, this returns.
        if (dataIni && dados.dataMovimento < *dataIni)
            return;
    } catch (const std::exception& e) {
        avisaFalha(e);
        return;
    }

    // Held in an optional so the catch can end the scope with reset before the warning is shown.
    std::optional<db::TransactionScope> transacao;
    try {
        transacao.emplace(cnQuorvan_);
        // Written first, so a failure here skips every other branch.
        gravaFilialLogada(dados.filialLogin, diasAnteriores, diasPosteriores, existe);
        // Each active branch gets movement date minus diasAnteriores to movement date plus
        // diasPosteriores: with 2 and 5 around day 10, that is day 8 to day 15.
        if (dados.tipoDoctosF)
            for (const std::string& filial : dados.filiaisAtivas)
                gravaFilial(filial, soma(dados.dataMovimento, -diasAnteriores),
                            soma(dados.dataMovimento, diasPosteriores));
        transacao->commit();
    } catch (const std::exception& e) {
        // The logged-in branch's period, written on the other connection, stays.
        transacao.reset();
        avisaFalha(e);
    }
}

void PeriodoCaixa::avisaFalha(const std::exception& e) {
    // Lines are broken with "\r", and the exception's own message comes last.
    prompts_.message(app::Icon::Warning, app::TituloAlerta,
                     std::string("                           Atenção!!!") + "\r\r" +
                         "Não foi possível atualizar o período de lançamento do caixa." + "\r" +
                         "Finalize e acesse novamente o sistema." + "\r" +
                         "Se esta mensagem persistir, avise o suporte" + "\r" + e.what());
}

// The ERP's cash-period service: the logged-in branch's period from the server's date, written
// on the business layer's connection on its own.
void PeriodoCaixa::gravaFilialLogada(const std::string& filial, int diasAnteriores, int diasPosteriores,
                                     bool existe) {
    try {
        db::Query data(compartilhada_);
        // The server's date, not the client's, anchors this branch's period; Firebird's
        // RDB$DATABASE has exactly one row.
        data.setSql("SELECT CAST('NOW' AS DATE) DATASERVIDOR FROM RDB$DATABASE");
        data.open();
        const base::Data servidor = data.field("DATASERVIDOR").asTimestamp().dia();
        data.close();
        db::Query grava(compartilhada_);
        // existe was read on cnQuorvan_ before any write, and it chooses UPDATE or INSERT here.
        if (existe)
            grava.setSql("UPDATE PERICXA SET DATAINI = :PDataIni, DATAFIM = :PDataFim WHERE CODEMPRESA = "
                         ":PCodEmpresa");
        else
            grava.setSql("INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES (:PCodEmpresa, "
                         ":PDataIni, :PDataFim)");
        grava.param("PCodEmpresa") = filial;
        grava.param("PDataIni") = db::Timestamp::date(soma(servidor, -diasAnteriores));
        grava.param("PDataFim") = db::Timestamp::date(soma(servidor, diasPosteriores));
        grava.execute();
    } catch (const std::exception& e) {
        // The original exception stays nested inside the Erro, whose text adds its message and
        // tipoErro's text for it.
        std::throw_with_nested(
            Erro(std::string("Não foi possível atualizar as inf. de 'Dia Anter./Post.' de Caixa.") + "\r" +
                 e.what() + "\r" + tipoErro(e)));
    }
}

void PeriodoCaixa::gravaFilial(const std::string& filial, base::Data dataIni, base::Data dataFim) {
    // Unlike the logged-in branch, existence is checked per branch here, inside the open
    // transaction.
    db::Query conta(cnQuorvan_);
    conta.setSql("Select Count(*) As Total          From   PeriCxa                    Where  CodEmpresa = "
                 ":PCodEmpresa  ");
    conta.param("PCodEmpresa") = filial;
    conta.open();
    // Count(*) always returns one row, so the field is read without an eof check.
    const bool novo = conta.field("Total").asInt() == 0;
    conta.close();
    db::Query grava(cnQuorvan_);
    if (novo)
        grava.setSql(
            "Insert into PeriCxa                         (CodEmpresa, DataIni, DataFim)      Values      "
            "                                (:PCodEmpresa,:PDataIni,:PDataFim)  ");
    else
        grava.setSql("Update PeriCxa                    Set    DataIni = :PDataIni,              DataFim = "
                     ":PDataFim        Where  CodEmpresa = :PCodEmpresa  ");
    grava.param("PCodEmpresa") = filial;
    grava.param("PDataIni") = db::Timestamp::date(dataIni);
    grava.param("PDataFim") = db::Timestamp::date(dataFim);
    grava.execute();
}

} // namespace login
