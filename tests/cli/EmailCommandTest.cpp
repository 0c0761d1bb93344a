/*
 * Sends mail through a local testsupport::ServidorSmtp using settings that the fixture saves with
 * runConfigSet, and checks the exit codes of runEmailTest and runEmailReport. A report returns 0
 * when sent, 3 when it is held back, and 1 when the server cannot be reached.
 */
#include "cli/ConfigCommand.h"

#include "base/CaminhoIni.h"
#include "base/CriptografiaUtil.h"
#include "base/IniFile.h"
#include "support/BesideExecutable.h"
#include "support/ServidorSmtp.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

class EmailCommand : public ::testing::Test {
protected:
    EmailCommand() {
        base::gravarCaminhoIni(pasta / "caminho.ini", {banco.path().string(), "SYSDBA", "masterkey"});
        base::IniFile ini(pasta / "caminho.ini");
        // CAFile points at the local server's certificate, so the SSL connection accepts that
        // server.
        ini.writeString("EMAIL", "CAFile", servidor.certificado().string());
        ini.save();
        cli::ConfigSetOptions o;
        o.emailCliente = "ti@cliente.com";
        o.remetente = "erros@cliente.com";
        o.smtp = "localhost";
        o.porta = std::to_string(servidor.porta());
        o.ssl = true;
        o.usuario = servidor.opcoes().usuario;
        o.senha = servidor.opcoes().senha;
        std::ostringstream nada;
        // One stream serves as both output and error, so a failed save shows whatever it printed.
        EXPECT_EQ(cli::runConfigSet(cn, o, nada, nada), 0) << nada.str();
    }

    testsupport::BesideExecutable pasta;
    testsupport::TestDatabase banco;
    std::unique_ptr<db::Connection> conexao = banco.connect();
    db::Connection& cn = *conexao;
    testsupport::ServidorSmtp servidor;
    std::ostringstream out, err;
};

TEST_F(EmailCommand, TestSendsWithTheStoredSettings) {
    EXPECT_EQ(cli::runEmailTest(cn, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "Teste realizado com sucesso!\n");
    ASSERT_EQ(servidor.mensagens().size(), 1u);
}

TEST_F(EmailCommand, ReportIsSentOnceAndThenHeldBackFor24Hours) {
    EXPECT_EQ(cli::runEmailReport(cn, "Falha na fila", out, err), 0) << err.str();
    ASSERT_EQ(servidor.mensagens().size(), 1u);
    EXPECT_THAT(servidor.mensagens()[0].corpo, ::testing::HasSubstr("Descrição do Erro: Falha na fila\n"));
    // A second report right after the first returns 3, and no message reaches the server.
    EXPECT_EQ(cli::runEmailReport(cn, "De novo", out, err), 3);
    EXPECT_EQ(servidor.mensagens().size(), 1u);

    // Clearing the last send time lifts the hold. Port 1 has no server listening, so this report
    // fails with exit 1 instead.
    cn.execute("UPDATE PARAWEB SET DATAHORAENVIOEMAILERRO = NULL, PORTAEMAIL = 1");
    EXPECT_EQ(cli::runEmailReport(cn, "Sem servidor", out, err), 1);
    EXPECT_THAT(err.str(), ::testing::HasSubstr("Não foi possível conectar ao servidor SMTP"));
}

} // namespace
