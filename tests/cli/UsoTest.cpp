/*
 * Runs the built integweb program as a child process and checks what a user sees from it: the exit
 * code and the merged output text. Each test calls executa, which passes the program path and the
 * arguments to the shell, redirects stderr into stdout, reads the whole output through a pipe and
 * decodes the exit status. The cases cover global options written after a subcommand, Portuguese
 * help headings at several levels, the exact --version line, and exit code 2 with a Portuguese
 * message and a hint for each usage error. One test calls cli::mensagemUso directly with an error
 * form that no command line produces.
 */
#include "cli/Uso.h"
#include "base/CaminhoIni.h"
#include "base/Versao.h"
#include "support/TempDir.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace {

struct Saida {
    // Exit status when the child ended normally; -1 when WIFEXITED is false, for example when a
    // signal ended it.
    int codigo;
    std::string texto; // stdout and stderr together
};

// The arguments go through the shell unchanged, so the shell splits them on spaces; an empty
// string runs the program with no arguments at all.
Saida executa(const std::string& argumentos) {
    const std::string comando = std::string(INTEGWEB_CLI_PATH) + " " + argumentos + " 2>&1";
    FILE* pipe = ::popen(comando.c_str(), "r");
    std::string texto;
    std::array<char, 4096> bloco;
    // Reads until fread returns 0 and appends only the n bytes read, so a last partial block of,
    // say, 100 bytes adds exactly 100 bytes.
    while (std::size_t n = std::fread(bloco.data(), 1, bloco.size(), pipe))
        texto.append(bloco.data(), n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status rather than the exit code; WEXITSTATUS extracts it, so a
    // program ending with exit(2) gives codigo 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, texto};
}

TEST(Uso, GlobalOptionsAreTakenAfterTheCommandAsWell) {
    testsupport::TempDir pasta;
    const auto ini = pasta / "caminho.ini";
    // --database, --user, --password and --ini all follow the write-ini command, which is the
    // placement this test checks.
    const auto r = executa("write-ini --database /dados/erp.fdb --user SYSDBA --password segredo --ini " + ini.string());
    ASSERT_EQ(r.codigo, 0) << r.texto;
    // Reads the written file back, so the test checks what reached the disk and not just the exit
    // code.
    EXPECT_EQ(base::lerCaminhoIni(ini), (base::CaminhoIni{"/dados/erp.fdb", "SYSDBA", "segredo"}));
}

TEST(Uso, HelpHeadingsArePortugueseAtEveryLevel) {
    for (const char* argumentos : {"--help", "capture --help", "capture add --help", "suporte --help"}) {
        SCOPED_TRACE(argumentos);
        const auto r = executa(argumentos);
        EXPECT_EQ(r.codigo, 0) << r.texto;
        // The Portuguese heading must be present and each English default heading must be absent,
        // so a help screen that shows both still fails.
        EXPECT_NE(r.texto.find("Opções:"), std::string::npos) << r.texto;
        for (const char* ingles : {"Options:", "Subcommands:", "Positionals:"})
            EXPECT_EQ(r.texto.find(ingles), std::string::npos) << r.texto;
    }
    // The heading must be followed directly by a line indented two spaces that starts with the
    // named command, which pins both the wording and the layout.
    EXPECT_NE(executa("--help").texto.find("Comandos:\n  demo-db "), std::string::npos);
    EXPECT_NE(executa("capture --help").texto.find("Comandos:\n  list "), std::string::npos);
}

TEST(Uso, VersionIsTheConsoleCaptionsAndThePackages) {
    const auto r = executa("--version");
    EXPECT_EQ(r.codigo, 0);
    // An exact comparison that includes the final newline, so any extra output line makes the test
    // fail.
    EXPECT_EQ(r.texto, "integweb " + std::string(base::Versao) + " (pacote " + std::string(base::VersaoPacote) + ")\n");
    EXPECT_EQ(executa("status --version").codigo, 0); // at any level, as --help
}

TEST(Uso, UsageErrorsArePortuguese) {
    struct Caso {
        const char* argumentos;
        const char* esperado;
    };
    const Caso casos[] = {
        {"", "Informe um comando."},
        {"nada-disso", "Comando desconhecido: nada-disso"},
        {"capture", "Informe um comando."},
        {"info --sem-isso", "Argumento não reconhecido: --sem-isso"},
        {"demo-db create", "Falta o argumento obrigatório PATH."},
        {"info --database", "Falta o valor da opção --database."},
        {"exports list --filtro outro", "Valor outro inválido para --filtro (aceitos: todos,nao-exportados,exportados)."},
        {"config set --ssl talvez", "Valor inválido para --ssl: talvez."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumentos);
        const auto r = executa(caso.argumentos);
        EXPECT_EQ(r.codigo, 2); // one code for every usage error, not the parser's own
        EXPECT_NE(r.texto.find(caso.esperado), std::string::npos) << r.texto;
        EXPECT_NE(r.texto.find("Use --help para ver os comandos e as opções."), std::string::npos) << r.texto;
    }
}

TEST(Uso, AnUnknownFormOfErrorStillGetsAPortugueseLead) {
    // A CLI::Error whose name the message builder does not recognise gets a generic Portuguese
    // lead, with the parser's own text kept inside parentheses.
    EXPECT_EQ(cli::mensagemUso(CLI::Error("Outro", "Something unforeseen")),
              "Uso incorreto do comando (Something unforeseen).");
}

} // namespace
