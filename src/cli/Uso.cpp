/*
 * Puts the argument parser's help headings and usage errors into Portuguese. configuraUso sets the
 * labels, the help flag, the default option group and a failure message that routes CLI11's
 * English error text through mensagemUso. mensagemUso tries a fixed list of regular expressions in
 * order and rewrites the text with the first one that matches it whole. Once all subcommands
 * exist, concluiUso walks the tree and puts commands and help flags into the Portuguese groups.
 */
#include "cli/Uso.h"

#include <CLI/CLI.hpp>

#include <regex>

namespace cli {
namespace {

struct Traducao {
    std::regex padrao;
    const char* texto; // $1 and $2 stand for the parser's own pieces (names of options)
};

// The forms CLI11 words its errors in; anything else is shown with a generic Portuguese lead.
const std::vector<Traducao>& traducoes() {
    // Built once, on first use. Order matters because the first whole match wins: "x: Value a not
    // in {b}" fits both the "Value" form and the braces form, and the earlier one is used.
    static const std::vector<Traducao> tabela = [] {
        std::vector<Traducao> t;
        auto add = [&](const char* padrao, const char* texto) { t.push_back({std::regex(padrao), texto}); };
        add(R"(^A subcommand is required$)", "Informe um comando.");
        add(R"(^(.+) requires at least (\d+) subcommands?$)", "\"$1\" exige um subcomando.");
        add(R"(^(.+) is required$)", "Falta o argumento obrigatório $1.");
        add(R"(^The following arguments? (was|were) not expected: (.+)$)", "Argumento não reconhecido: $2");
        add(R"(^(.+): Expected at least (\d+) arguments? to (.+), got (\d+)$)", "Falta o valor da opção $1.");
        add(R"(^(.+): (\d+) required (.+) missing$)", "Falta o valor da opção $1.");
        add(R"(^(.+): (.+) requires (.+)$)", "A opção $2 exige $3.");
        add(R"(^(.+) excludes (.+)$)", "As opções $1 e $2 não podem ser usadas juntas.");
        add(R"(^(.+): Value (.+) not in (.+)$)", "Valor $2 inválido para $1.");
        add(R"(^(.+): (.+) not in \{(.+)\}$)", "Valor $2 inválido para $1 (aceitos: $3).");
        add(R"(^Could not convert: (.+) = (.+)$)", "Valor inválido para $1: $2.");
        add(R"(^(.+) (is not|not) a valid (.+)$)", "Valor inválido: $1.");
        return t;
    }();
    return tabela;
}

} // namespace

std::string mensagemUso(const CLI::Error& erro) {
    const std::string original = erro.what();
    for (const auto& [padrao, texto] : traducoes())
        if (std::regex_match(original, padrao))
            return std::regex_replace(original, padrao, texto);
    return "Uso incorreto do comando (" + original + ").";
}

void configuraUso(CLI::App& app) {
    // fallthrough lets a subcommand pass options it does not know up to its parent, which is how
    // the global options are accepted after the subcommand.
    app.fallthrough();
    app.failure_message([](const CLI::App* origem, const CLI::Error& erro) {
        // A mistyped command leaves the parser without one: name what was not understood.
        const auto sobras = origem->remaining();
        // With a subcommand required, an unknown first word stays in remaining() and the parser
        // reports a RequiredError; in that case the word itself is named.
        const std::string texto = !sobras.empty() && erro.get_name() == "RequiredError"
                                      ? "Comando desconhecido: " + sobras.front()
                                      : mensagemUso(erro);
        return texto + "\nUse --help para ver os comandos e as opções.\n";
    });
    auto formatador = app.get_formatter();
    formatador->label("Usage", "Uso");
    formatador->label("OPTIONS", "OPÇÕES");
    formatador->label("SUBCOMMAND", "COMANDO");
    formatador->label("SUBCOMMANDS", "COMANDOS");
    formatador->label("Positionals", "Argumentos");
    formatador->label("Options", "Opções");
    formatador->label("Subcommands", "Comandos");
    formatador->label("REQUIRED", "OBRIGATÓRIO");
    app.set_help_flag("-h,--help", "Mostra esta ajuda e termina");
    // option_defaults reach only options and subcommands created after this call, which is why
    // configuraUso must come first.
    app.option_defaults()->group("Opções");
}

void concluiUso(CLI::App& app) {
    if (auto* ajuda = app.get_help_ptr())
        ajuda->group("Opções");
    // The lambda accepts every subcommand; the recursion covers nested levels such as "targets
    // add".
    for (auto* comando : app.get_subcommands([](CLI::App*) { return true; })) {
        comando->group("Comandos");
        concluiUso(*comando);
    }
}

} // namespace cli
