/*
 * Builds the shared fixture for the mail tests. It creates and fills the PARAWEB table, gives the
 * first and last branches known company details, and writes caminho.ini so the code under test
 * finds the database. Helpers then point suporte.ini or the PARAWEB row at a local SMTP server and
 * turn server certificates into a CA file named in caminho.ini. Others read back the send stamp
 * and build the report body expected for either database side.
 */
#include "EnvioEmailFixture.h"

#include "base/CaminhoIni.h"
#include "base/CriptografiaUtil.h"
#include "base/IniFile.h"
#include "db/Query.h"
#include "db/ScriptRunner.h"

namespace notify::teste {

using testsupport::horaLocal;

// Members initialise in header declaration order, so the connection exists before cn binds to it.
// The clock is fixed, so stamps and report times can be asserted exactly.
EnvioEmailTest::EnvioEmailTest()
    : conexao(banco.connect()), cn(*conexao), relogio(horaLocal(2026, 3, 5, 14, 7, 9)) {
    // PARAWEB starts with a single row: port 587, the flags at zero and the local company set to
    // the highest branch code. The lowest and highest branch codes get the details corpoEsperado
    // expects for the SERVIDOR and CLIENTE sides.
    db::runScript(cn, R"(
CREATE TABLE PARAWEB (
    NROREGSINC INTEIRO, EMAILERRO VARCHAR100, DATAHORAENVIOEMAILERRO DATA, EMAILERROCLIENTE BLOB50,
    ENVIAEMAILSUPORTE INTEIRO, USUARIOEMAIL VARCHAR100, SENHAEMAIL VARCHAR100, HOSTEMAIL VARCHAR100,
    REMETENTE VARCHAR100, USASSL INTEIRO, PORTAEMAIL INTEIRO, CODEMPRESALOCAL CHAR2);
COMMIT;
INSERT INTO PARAWEB (NROREGSINC, ENVIAEMAILSUPORTE, USASSL, PORTAEMAIL, CODEMPRESALOCAL)
    SELECT 0, 0, 0, 587, MAX(CODEMPRESA) FROM FILIAIS;
UPDATE FILIAIS SET RAZAOSOCIAL = 'Comércio Ação & Cia', CIDADE = 'São Paulo', ESTADO = 'SP',
    TELEFONE = '(11) 3251-0000', EMAIL = 'matriz@casaipe.test'
 WHERE CODEMPRESA = (SELECT MIN(CODEMPRESA) FROM FILIAIS);
UPDATE FILIAIS SET RAZAOSOCIAL = 'Filial Paraná', CIDADE = 'Curitiba', ESTADO = 'PR',
    TELEFONE = '(41) 3000-0000', EMAIL = 'filial@casaipe.test'
 WHERE CODEMPRESA = (SELECT MAX(CODEMPRESA) FROM FILIAIS);
COMMIT;
)");
    base::gravarCaminhoIni(pasta / "caminho.ini", {banco.path().string(), "SYSDBA", "masterkey"});
}

void EnvioEmailTest::contaSuporte(const testsupport::ServidorSmtp& servidor, bool ssl,
                                  const std::string& senha) {
    // The password is written encoded with 32 as Codifica's second argument, while the customer
    // account passes the password's length instead. An empty senha means the server's own
    // password.
    pasta.escreve("suporte.ini", "[SUPORTE]\r\nHost=127.0.0.1\r\nPorta=" + std::to_string(servidor.porta()) +
                                     "\r\nUsuario=" + servidor.opcoes().usuario + "\r\nSenha=" +
                                     base::Codifica(senha.empty() ? servidor.opcoes().senha : senha, 32) +
                                     "\r\nSSL=" + (ssl ? "S" : "N") + "\r\n");
}

void EnvioEmailTest::contaCliente(const testsupport::ServidorSmtp& servidor, bool ssl,
                                  const std::string& senha) {
    const auto& o = servidor.opcoes();
    // The assignments are quoted with db::quote because the encoded password and user name go
    // straight into the SQL text.
    parametros("UsuarioEmail = " + db::quote(o.usuario) + ", SenhaEmail = " +
               db::quote(base::Codifica(senha.empty() ? o.senha : senha, static_cast<int>(o.senha.size()))) +
               ", HostEmail = 'localhost', Remetente = 'erros@cliente.test', UsaSSL = " + (ssl ? "1" : "0") +
               ", PortaEmail = " + std::to_string(servidor.porta()));
}

void EnvioEmailTest::confiaEm(std::initializer_list<const testsupport::ServidorSmtp*> servidores) {
    std::string cadeia;
    for (const auto* s : servidores)
        cadeia += testsupport::readFile(s->certificado());
    // The certificates are concatenated into one PEM file, so listing several servers trusts all
    // of them at once.
    testsupport::writeFile(pasta / "ca.pem", cadeia);
    base::IniFile ini(pasta / "caminho.ini");
    ini.writeString("EMAIL", "CAFile", (pasta / "ca.pem").string());
    ini.save();
}

void EnvioEmailTest::parametros(const std::string& atribuicoes) {
    cn.execute("Update ParaWeb Set " + atribuicoes);
}

// The fraction is dropped and the day is printed first, so a stamp taken at 14:07:09 plus a
// fraction reads back as dd/mm/yyyy 14:07:09 and matches the fixed clock to the second.
std::string EnvioEmailTest::carimbo() {
    const auto valor = cn.scalar("SELECT DATAHORAENVIOEMAILERRO FROM PARAWEB");
    if (db::isNull(valor))
        return "<null>";
    auto t = db::asTimestamp(valor);
    t.fraction = 0;
    char texto[32];
    std::snprintf(texto, sizeof texto, "%02d/%02d/%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour,
                  t.minute, t.second);
    return texto;
}

std::string corpoEsperado(const std::string& data, const std::string& hora, const std::string& descricao,
                          const std::string& tipo) {
    // Only the exact type SERVIDOR selects the first branch's details; any other type, such as
    // CLIENTE, selects the last branch's.
    const bool servidor = tipo == "SERVIDOR";
    return "*** COMUNICADO DE ERRO DURANTE INTEGRAÇÃO DO QUORVAN OFF-LINE ***\n"
           "\n"
           "Data do Erro: " +
           data + "\nHora do Erro: " + hora + "\n" +
           (servidor ? "Nome da Empresa: Comércio Ação & Cia\nCidade: São Paulo\nEstado: SP\n"
                       "Telefone: (11) 3251-0000\nE-mail: matriz@casaipe.test\n"
                     : "Nome da Empresa: Filial Paraná\nCidade: Curitiba\nEstado: PR\n"
                       "Telefone: (41) 3000-0000\nE-mail: filial@casaipe.test\n") +
           "Descrição do Erro: " + descricao +
           "\n"
           "\n"
           "Tipo do banco de dados de integração: " +
           tipo +
           "\n"
           "\n"
           "ESTE É UM E-MAIL AUTOMÁTICO, FAVOR NÃO RESPONDER\n";
}

} // namespace notify::teste
