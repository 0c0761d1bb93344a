/*
 * Table-driven tests of LeDadosConexao, which works out a database location, a user and a password
 * from environment variables and from files beside the executable. Each Caso sets or unsets
 * CAMINHOBANCOQUORVAN, USUARIOBANCOQUORVAN and SENHABANCOQUORVAN, writes its files, and gives the
 * expected DadosConexao. Together the cases fix the precedence. The environment counts only when
 * all three variables are set and not blank. Caminho.ini replaces it, and Caminho.Dir or the
 * QUORVAN alias in aliases.ini are used when nothing else gave a location. Quorvan.ini can then
 * replace the user and password, and QuorvanCheckout.ini is applied last. DadosConexaoFalhaTest
 * checks the exact error texts when no location can be found or a decimal password cannot be
 * decoded.
 */
#include "conexao/DadosConexao.h"

#include "support/BesideExecutable.h"
#include "VariavelAmbiente.h"
#include "base/CriptografiaUtil.h"
#include "conexao/ErroConexao.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace conexao::teste {
namespace {


using Ambiente = std::optional<std::string>;

struct Caso {
    std::string nome;
    Ambiente caminho = {}, usuario = {}, senha = {};  // the three environment variables; nothing = unset
    std::map<std::string, std::string> arquivos = {}; // beside the executable: name and bytes
    // Location, user and password in that order, matching the brace initialisers used throughout
    // the cases.
    DadosConexao esperado;
};

// Writes credentials in the encoded form the file readers decode, at the width these files use.
std::string cod(const std::string& texto) {
    return base::Codifica(texto, 32);
}

// Builds expected UTF-8 text from repeated multi-byte characters, for example repete("ç", 254)
// gives 508 bytes.
std::string repete(const std::string& texto, int vezes) {
    std::string resultado;
    for (int i = 0; i < vezes; ++i)
        resultado += texto;
    return resultado;
}

// The login the reader falls back to when a source gives only a location, as with Caminho.Dir or
// an alias.
const std::string Admin = "SYSDBA";
const std::string SenhaAdmin = "masterkey";
// "masterkey" as its decimal code: three digits per character, last character first.
const std::string SenhaDecimal = "121101107114101116115097109";
// The file has an unrelated section first and a lower-case [quorvan], so the lookup must skip
// other sections and ignore case. Its USER NAME key does not change the user, since the cases
// using it expect Admin.
const std::string AliasQuorvan =
    "[Outro]\r\nSERVER NAME=/outro.fdb\r\n[quorvan]\r\nSERVER NAME=srv:/alias.fdb\r\n"
    "USER NAME=X\r\n";

// Worked examples from the cases. The alias value is "/" followed by 299 Windows-1252 bytes, and
// it is cut to 255 characters, so "/" plus 254 "ç" remain after conversion to UTF-8. SenhaDecimal
// plus "12" has 29 digits: the nine full three-digit groups decode, and the two leftover digits
// are ignored. A caminho.ini whose [DATABASENF] section gives any value is used alone, even when
// its other values are empty. A blank variable counts as missing, so the alias is used instead.
std::vector<Caso> casos() {
    return {
        {.nome = "AmbienteCompletoAparadoSemDecodificar",
         .caminho = " /amb/banco.fdb ",
         .usuario = "\tana ",
         .senha = " segredo ",
         .esperado = {"/amb/banco.fdb", "ana", "segredo"}},
        {.nome = "AmbienteComDuasVariaveisEhIgnorado",
         .caminho = "/amb/banco.fdb",
         .usuario = "ana",
         .arquivos = {{"aliases.ini", AliasQuorvan}},
         .esperado = {"srv:/alias.fdb", Admin, SenhaAdmin}},
        {.nome = "AmbienteComVariavelEmBrancoEhIgnorado",
         .caminho = "/amb/banco.fdb",
         .usuario = "ana",
         .senha = "   ",
         .arquivos = {{"aliases.ini", AliasQuorvan}},
         .esperado = {"srv:/alias.fdb", Admin, SenhaAdmin}},
        {.nome = "CaminhoIniSubstituiAmbienteMesmoComVazios",
         .caminho = "/amb/banco.fdb",
         .usuario = "ana",
         .senha = "segredo",
         .arquivos = {{"Caminho.ini", "[DATABASENF]\r\nCaminho=/nf.fdb\r\n"}},
         .esperado = {"/nf.fdb", "", ""}},
        {.nome = "DatabaseNfSoComCaminhoNaoLeEstoque",
         .arquivos = {{"Caminho.ini",
                       "[DATABASENF]\r\nCaminho=/nf.fdb\r\n[DATABASEESTOQUE]\r\nCAMINHO=/est.fdb\r\n"
                       "USUARIO=" +
                           cod("ana") + "\r\nSENHA=" + cod("segredo") + "\r\n"}},
         .esperado = {"/nf.fdb", "", ""}},
        {.nome = "DatabaseNfSoComSenha",
         .arquivos = {{"Caminho.ini", "[DATABASENF]\r\nSenha=" + cod("s3") +
                                          "\r\n[DATABASEESTOQUE]\r\n"
                                          "CAMINHO=/est.fdb\r\n"}},
         .esperado = {"", "", "s3"}},
        {.nome = "DatabaseNfVaziaLeEstoque",
         .arquivos = {{"Caminho.ini", "[DATABASENF]\r\nCaminho=\r\nUsuario=  \r\n[DATABASEESTOQUE]\r\n"
                                      "CAMINHO=/est.fdb\r\nUSUARIO=" +
                                          cod("ana") + "\r\nSENHA=" + cod("segredo") + "\r\n"}},
         .esperado = {"/est.fdb", "ana", "segredo"}},
        {.nome = "DatabaseNfCompleta",
         .arquivos = {{"Caminho.ini", "[databasenf]\ncaminho=srv:/nf.fdb\nUSUARIO=" + cod("bia") +
                                          "\nSENHA=" + cod("s3") + "\n"}},
         .esperado = {"srv:/nf.fdb", "bia", "s3"}},
        {.nome = "CaminhoIniComOutraCaixaNoNome",
         .arquivos = {{"CAMINHO.INI", "[DATABASENF]\r\nCaminho=/nf.fdb\r\n"}},
         .esperado = {"/nf.fdb", "", ""}},
        {.nome = "UsuarioESenhaDigitadosEmTextoPuroSaoDecodificados",
         .arquivos = {{"Caminho.ini",
                       "[DATABASENF]\r\nCaminho=/nf.fdb\r\nUsuario=SYSDBA\r\nSenha=masterkey\r\n"}},
         .esperado = {"/nf.fdb", base::Decodifica("SYSDBA"), base::Decodifica("masterkey")}},
        {.nome = "CaminhoIniAntesDeCaminhoDir",
         .arquivos = {{"Caminho.ini", "[DATABASENF]\r\nCaminho=/nf.fdb\r\n"},
                      {"Caminho.Dir", "/dir.fdb\r\n"}},
         .esperado = {"/nf.fdb", "", ""}},
        {.nome = "CaminhoDirPrimeiraLinhaComAdministrador",
         .caminho = "/amb/banco.fdb",
         .usuario = "ana",
         .senha = "segredo",
         .arquivos = {{"caminho.dir", "srv:/dir.fdb\r\nsegunda linha\r\n"}},
         .esperado = {"srv:/dir.fdb", Admin, SenhaAdmin}},
        {.nome = "CaminhoDirEmWindows1252",
         .arquivos = {{"Caminho.Dir", "C:\\Dados\\Gest\xE3o.fdb"}},
         .esperado = {"C:\\Dados\\Gestão.fdb", Admin, SenhaAdmin}},
        {.nome = "AliasQuorvan",
         .arquivos = {{"aliases.ini", AliasQuorvan}},
         .esperado = {"srv:/alias.fdb", Admin, SenhaAdmin}},
        {.nome = "AliasSemIgualNaoDaLocal",
         .arquivos = {{"aliases.ini", "[QUORVAN]\r\nsrv:/alias.fdb\r\n"}},
         .esperado = {"", Admin, SenhaAdmin}},
        {.nome = "AliasCortadoEm255Caracteres",
         .arquivos = {{"aliases.ini", "[QUORVAN]\r\nSERVER NAME=/" + std::string(299, '\xE7') + "\r\n"}},
         .esperado = {"/" + repete("ç", 254), Admin, SenhaAdmin}},
        {.nome = "AliasNaoLidoQuandoAmbienteDeuValores",
         .caminho = "/amb/banco.fdb",
         .usuario = "ana",
         .senha = "segredo",
         .arquivos = {{"aliases.ini", AliasQuorvan}},
         .esperado = {"/amb/banco.fdb", "ana", "segredo"}},
        {.nome = "QuorvanIniTrocaSoUsuarioESenha",
         .arquivos = {{"Caminho.Dir", "/dir.fdb"},
                      {"quorvan.ini",
                       "[Conexao]\r\nUsuario=" + cod("bia") + "\r\nSenha=" + cod("s3") + "\r\n"}},
         .esperado = {"/dir.fdb", "bia", "s3"}},
        {.nome = "QuorvanIniEmBrancoDaAdministrador",
         .caminho = "/amb/banco.fdb",
         .usuario = "ana",
         .senha = "segredo",
         .arquivos = {{"Quorvan.ini", "[Conexao]\r\nUsuario=\r\n"}},
         .esperado = {"/amb/banco.fdb", Admin, SenhaAdmin}},
        {.nome = "QuorvanCheckoutPorUltimoComSenhaDecimal",
         .arquivos = {{"Caminho.ini", "[DATABASENF]\r\nCaminho=/nf.fdb\r\n"},
                      {"Quorvan.ini", "[Conexao]\r\nUsuario=" + cod("bia") + "\r\n"},
                      {"QuorvanCheckout.ini", "[CONEXAO]\r\nCaminho=srv:/pdv.fdb\r\nUsuario=caixa\r\nSenha=" +
                                                  SenhaDecimal + "\r\n"}},
         .esperado = {"srv:/pdv.fdb", "caixa", "masterkey"}},
        {.nome = "QuorvanCheckoutIgnoraSobraDaSenha",
         .arquivos = {{"Caminho.Dir", "/dir.fdb"},
                      {"QUORVANCHECKOUT.INI",
                       "[conexao]\r\nCaminho=/pdv.fdb\r\nSenha=" + SenhaDecimal + "12\r\n"}},
         .esperado = {"/pdv.fdb", Admin, "masterkey"}},
        // It replaces everything the alias would have given, so no alias is needed.
        {.nome = "QuorvanCheckoutSemAlias",
         .arquivos = {{"QuorvanCheckout.ini", "[CONEXAO]\r\nCaminho=/pdv.fdb\r\nUsuario=caixa\r\n"}},
         .esperado = {"/pdv.fdb", "caixa", SenhaAdmin}},
        {.nome = "QuorvanCheckoutEmBrancoApagaLocal",
         .caminho = "/amb/banco.fdb",
         .usuario = "ana",
         .senha = "segredo",
         .arquivos = {{"QuorvanCheckout.ini", "[CONEXAO]\r\n"}},
         .esperado = {"", Admin, SenhaAdmin}},
    };
}

// Each Caso becomes a separate test instance named after its nome.
class DadosConexaoTest : public ::testing::TestWithParam<Caso> {};

TEST_P(DadosConexaoTest, FontesNaOrdem) {
    const Caso& caso = GetParam();
    const testsupport::BesideExecutable pasta;
    // A nothing value unsets the variable, so values left in the surrounding environment cannot
    // leak into a case.
    const VariavelAmbiente caminho("CAMINHOBANCOQUORVAN", caso.caminho);
    const VariavelAmbiente usuario("USUARIOBANCOQUORVAN", caso.usuario);
    const VariavelAmbiente senha("SENHABANCOQUORVAN", caso.senha);
    // Files are written with the exact name casing in the case, which is how the tests check that
    // names are matched regardless of case.
    for (const auto& [nome, conteudo] : caso.arquivos)
        pasta.escreve(nome, conteudo);

    EXPECT_EQ(LeDadosConexao(), caso.esperado);
}

// The nome values become test names, so each must be unique and contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(Fontes, DadosConexaoTest, ::testing::ValuesIn(casos()),
                         [](const auto& info) { return info.param.nome; });

// Runs with all three variables unset and an empty folder beside the executable, so each test
// controls every source itself.
class DadosConexaoFalhaTest : public ::testing::Test {
protected:
    std::string falha() {
        try {
            LeDadosConexao();
        } catch (const ErroConexao& e) {
            return e.what();
        }
        ADD_FAILURE() << "LeDadosConexao did not fail";
        return {};
    }

    testsupport::BesideExecutable pasta_;
    VariavelAmbiente caminho_{"CAMINHOBANCOQUORVAN", std::nullopt};
    VariavelAmbiente usuario_{"USUARIOBANCOQUORVAN", std::nullopt};
    VariavelAmbiente senha_{"SENHABANCOQUORVAN", std::nullopt};
};

// Three states give the same message: no aliases.ini, one without a QUORVAN section, and one plus
// a Quorvan.ini that supplies only a login. The message ends with the full path of aliases.ini and
// uses "\r" between its two parts.
TEST_F(DadosConexaoFalhaTest, SemLocalFaltaOAlias) {
    const std::string semAlias =
        "Não foi possível conectar ao banco de dados. \rAlias 'QUORVAN' não encontrado no "
        "arquivo " +
        (pasta_ / "aliases.ini").string() + ".";
    EXPECT_EQ(falha(), semAlias);
    pasta_.escreve("aliases.ini", "[Outro]\r\nSERVER NAME=/outro.fdb\r\n");
    EXPECT_EQ(falha(), semAlias);
    // Quorvan.ini gives a login but no location.
    pasta_.escreve("Quorvan.ini", "[Conexao]\r\nUsuario=" + cod("bia") + "\r\n");
    EXPECT_EQ(falha(), semAlias);
}

// The checkout password is written in clear text instead of decimal digits. The expected text is
// built from the decoder's own error, so only the lead and the "\r" separator are fixed by this
// test.
TEST_F(DadosConexaoFalhaTest, SenhaDecimalDigitadaEmTextoPuro) {
    pasta_.escreve("QuorvanCheckout.ini", "[CONEXAO]\r\nCaminho=/pdv.fdb\r\nSenha=masterkey\r\n");
    std::string motivo;
    try {
        // Decoding the same text directly at width 3 captures the exact reason the reader will
        // report.
        base::DecodificaDecimal("masterkey", 3);
    } catch (const base::ConversionError& e) {
        motivo = e.what();
    }
    // Guards the comparison below: an empty reason would make the expected text end right after
    // "\r".
    ASSERT_FALSE(motivo.empty());
    EXPECT_EQ(falha(), "Não foi possível conectar ao banco de dados. \r" + motivo);
}

} // namespace
} // namespace conexao::teste
