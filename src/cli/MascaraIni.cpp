/*
 * Masks credential values line by line in two text formats: INI "key=value" lines and "Label:
 * value" report lines. Both go through porLinha, which splits on '\n', takes a trailing '\r' off
 * before the line is judged, and puts it and the break back afterwards, so CRLF, LF and a missing
 * final break come out as they went in. A line is masked when its name part, upper-cased, contains
 * one of a list of fragments.
 */
#include "cli/MascaraIni.h"

#include "base/Texto.h"

#include <algorithm>
#include <initializer_list>

namespace cli {
namespace {

// Parts of a name that mark a credential, matched without letter case anywhere in it, so
// "USER NAME", "SenhaSmtp", "Usuário" and "Código" are all caught.
bool contemParte(std::string_view nome, std::initializer_list<const char*> partes) {
    // Upper-cased once so each fragment is a plain find; fragments must therefore be written in
    // upper case.
    const std::string maiusculo = base::maiusculas(nome);
    return std::any_of(partes.begin(), partes.end(),
                       [&](const char* parte) { return maiusculo.find(parte) != std::string::npos; });
}

bool nomeDeCredencial(std::string_view chave) {
    return contemParte(chave, {"SENHA", "PASS", "USU", "USER", "DIGO", "TOKEN", "SECRET", "CHAVE"});
}

template <typename Troca> std::string porLinha(std::string_view texto, Troca troca) {
    std::string saida;
    while (!texto.empty()) {
        const auto fim = texto.find('\n');
        std::string_view linha = texto.substr(0, fim);
        // The last piece has no break and empties texto, which ends the loop; "a\n" gives just
        // "a\n", with no extra empty line, and "a\nb" gives "a\n" then "b".
        texto = fim == std::string_view::npos ? std::string_view{} : texto.substr(fim + 1);
        const bool cr = !linha.empty() && linha.back() == '\r';
        if (cr)
            linha.remove_suffix(1);
        saida += troca(linha);
        saida += cr ? "\r" : "";
        if (fim != std::string_view::npos)
            saida += '\n';
    }
    return saida;
}

} // namespace

std::string mascaraCredenciaisIni(std::string_view conteudo) {
    return porLinha(conteudo, [](std::string_view linha) {
        const auto igual = linha.find('=');
        const auto inicio = linha.find_first_not_of(" \t");
        // Lines without '=', blank lines, comments (';' or '#') and section headers pass through
        // untouched.
        if (igual == std::string_view::npos || inicio == std::string_view::npos || linha[inicio] == ';' ||
            linha[inicio] == '#' || linha[inicio] == '[')
            return std::string(linha);
        // Only the text before the first '=' is judged, and it keeps its spacing: "Senha = x"
        // becomes "Senha =***".
        if (!nomeDeCredencial(linha.substr(0, igual)))
            return std::string(linha);
        return std::string(linha.substr(0, igual + 1)) + "***";
    });
}

std::string mascaraSenhasRelatorio(std::string_view relatorio) {
    return porLinha(relatorio, [](std::string_view linha) {
        const auto doisPontos = linha.find(':');
        if (doisPontos == std::string_view::npos)
            return std::string(linha);
        // The report list is narrower than the INI one, so a line such as "Usuário: x" keeps its
        // value here.
        if (!contemParte(linha.substr(0, doisPontos), {"SENHA", "PASSWORD", "DIGO"}))
            return std::string(linha);
        return std::string(linha.substr(0, doisPontos + 1)) + " ***";
    });
}

} // namespace cli
