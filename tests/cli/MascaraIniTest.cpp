/*
 * Checks the two masking functions. mascaraCredenciaisIni replaces the values of credential keys
 * in INI text with *** and keeps everything else byte for byte, line endings included.
 * mascaraSenhasRelatorio does the same for the labelled password and code lines of a report.
 */
#include "cli/MascaraIni.h"

#include <gtest/gtest.h>

namespace {

TEST(MascaraIni, CredenciaisSomemEORestoFicaComoEstava) {
    // Keys match whatever their case or section, including "password " with a space before "=",
    // the accented Usuário and CodigoAcesso, and a last line with no newline. Comments, lines
    // without "=" and other keys pass through unchanged, and CRLF and LF are both kept. The space
    // after "=" goes away together with the value.
    const std::string ini = "; senha=comentario fica\r\n"
                            "[DATABASEESTOQUE]\r\n"
                            "CAMINHO=servidor:/dados/erp.fdb\r\n"
                            "USUARIO=0A1B2C\r\n"
                            "SENHA=3D4E5F\r\n"
                            "[Quorvan]\n"
                            "SERVER NAME=/dados/erp.fdb\n"
                            "USER NAME=SYSDBA\n"
                            "password = segredo\n"
                            "Usuário=joana\n"
                            "CodigoAcesso=123\n"
                            "[EMAIL]\n"
                            "CAFile=/etc/ca.pem\n"
                            "sem igual\n"
                            "Senha=";
    EXPECT_EQ(cli::mascaraCredenciaisIni(ini), "; senha=comentario fica\r\n"
                                               "[DATABASEESTOQUE]\r\n"
                                               "CAMINHO=servidor:/dados/erp.fdb\r\n"
                                               "USUARIO=***\r\n"
                                               "SENHA=***\r\n"
                                               "[Quorvan]\n"
                                               "SERVER NAME=/dados/erp.fdb\n"
                                               "USER NAME=***\n"
                                               "password =***\n"
                                               "Usuário=***\n"
                                               "CodigoAcesso=***\n"
                                               "[EMAIL]\n"
                                               "CAFile=/etc/ca.pem\n"
                                               "sem igual\n"
                                               "Senha=***");
}

TEST(MascaraIni, RelatorioPerdeSoOsValoresDeSenhasECodigos) {
    // Only the values after the Senha and Código de acesso labels are replaced, and a missing
    // space after the colon is added. Usuário is kept in the report, although it is masked in the
    // INI.
    EXPECT_EQ(cli::mascaraSenhasRelatorio("Servidor SMTP: smtp.x\nUsuário: a@b\nSenha: definida\n"
                                          "Código de acesso: 99\nSenha do banco:segredo\nsem rótulo\n"),
              "Servidor SMTP: smtp.x\nUsuário: a@b\nSenha: ***\nCódigo de acesso: ***\nSenha do banco: ***\n"
              "sem rótulo\n");
}

} // namespace
