/*
 * Tests conexao::lerDadosCaminhoIni and conexao::parametrosConexao on caminho.ini files in
 * temporary folders. The first test runs a table of file contents. Readable files must give fixed
 * connection parameters, and each faulty file must throw ErroCaminhoIni with the expected Motivo,
 * a fragment of text and the file's path. The second test passes substitute values with the path.
 * A given value replaces the file's value field by field, and with all three given the file need
 * not exist.
 */
#include "conexao/ParametrosConexao.h"
#include "base/CaminhoIni.h"
#include "base/CriptografiaUtil.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using conexao::ErroCaminhoIni;
using Motivo = ErroCaminhoIni::Motivo;

// Encodes credentials at base::LarguraCodigoCaminhoIni, which is the form the successful cases
// below are read from.
std::string codigo(const std::string& texto) {
    return base::Codifica(texto, base::LarguraCodigoCaminhoIni);
}

// Every shape caminho.ini is found in, and what becomes of it.
TEST(ParametrosConexao, ReadsEveryShapeOfCaminhoIniOrSaysWhatIsWrong) {
    // A well-formed section with CR LF line ends; the BOM case reuses it with three bytes in
    // front.
    const std::string secao = "[DATABASEESTOQUE]\r\nCAMINHO=srv:/dados/erp.fdb\r\nUSUARIO=" + codigo("SYSDBA") +
                              "\r\nSENHA=" + codigo("masterkey") + "\r\n";
    struct Caso {
        const char* nome;
        std::optional<std::string> conteudo; // none: no file at all
        std::optional<Motivo> falha;
        const char* trecho; // part of the error text
    };
    const Caso casos[] = {
        {"CR LF, as Windows saves it", secao, {}, ""},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + secao, {}, ""},
        {"no file", std::nullopt, Motivo::ArquivoAusente, "não encontrado"},
        {"empty file", "", Motivo::SemCaminho, "falta a chave CAMINHO da seção [DATABASEESTOQUE]"},
        {"another section only", "[LOG]\r\nGRAVALOG=S\r\n", Motivo::SemCaminho, "seção [DATABASEESTOQUE]"},
        {"empty path", "[DATABASEESTOQUE]\r\nCAMINHO=\r\nUSUARIO=" + codigo("SYSDBA") + "\r\n", Motivo::SemCaminho,
         "chave CAMINHO"},
        {"credentials typed in clear", "[DATABASEESTOQUE]\r\nCAMINHO=/d/erp.fdb\r\nUSUARIO=SYSDBA\r\nSENHA=masterkey\r\n",
         Motivo::CredenciaisNaoCodificadas, "integweb write-ini"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        testsupport::TempDir pasta;
        const auto arquivo = pasta / "caminho.ini";
        if (caso.conteudo)
            testsupport::writeFile(arquivo, *caso.conteudo);
        if (!caso.falha) {
            const auto p = conexao::parametrosConexao(conexao::lerDadosCaminhoIni(arquivo));
            EXPECT_EQ(p.database, "srv:/dados/erp.fdb");
            EXPECT_EQ(p.user, "SYSDBA");
            EXPECT_EQ(p.password, "masterkey");
            // Dialect 1 and charset WIN1252 are not in the file; parametrosConexao supplies them.
            EXPECT_EQ(p.dialect, 1);
            EXPECT_EQ(p.charset, "WIN1252");
            continue;
        }
        // Only lerDadosCaminhoIni runs in the failing cases, so every listed fault must be
        // detected while the file is read.
        try {
            conexao::lerDadosCaminhoIni(arquivo);
            ADD_FAILURE() << "no error";
        } catch (const ErroCaminhoIni& e) {
            EXPECT_EQ(e.motivo(), *caso.falha);
            EXPECT_NE(std::string(e.what()).find(caso.trecho), std::string::npos) << e.what();
            // Every error names the file it concerns, so the user can see which caminho.ini was
            // read.
            EXPECT_NE(std::string(e.what()).find(arquivo.string()), std::string::npos) << e.what();
        }
    }
}

TEST(ParametrosConexao, SubstitutesReplaceTheFileAndAllThreeNeedNoFile) {
    testsupport::TempDir pasta;
    const auto arquivo = pasta / "caminho.ini";
    // The file was never written, yet reading succeeds because all three substitutes are present.
    EXPECT_EQ(conexao::lerDadosCaminhoIni(arquivo, {"/outro.fdb", "ANA", "x"}),
              (conexao::DadosConexao{"/outro.fdb", "ANA", "x"}));

    base::gravarCaminhoIni(arquivo, {"/erp.fdb", "SYSDBA", "segredo"});
    // Empty substitutes take their values from the file, so only the user changes and the decoded
    // password "segredo" comes through.
    EXPECT_EQ(conexao::lerDadosCaminhoIni(arquivo, {.caminho = {}, .usuario = "ANA", .senha = {}}),
              (conexao::DadosConexao{"/erp.fdb", "ANA", "segredo"}));
    // A clear user in the file does not matter when the command line gives one.
    testsupport::writeFile(arquivo, "[DATABASEESTOQUE]\nCAMINHO=/erp.fdb\nUSUARIO=SYSDBA\nSENHA=" + codigo("s") + "\n");
    // The clear-text user that the table refuses as CredenciaisNaoCodificadas is not rejected
    // here, because the substitute replaces it; the encoded password "s" still comes from the
    // file.
    EXPECT_EQ(conexao::lerDadosCaminhoIni(arquivo, {.caminho = {}, .usuario = "SYSDBA", .senha = {}}).senha, "s");
}

} // namespace
