/*
 * Builds the JSON body of a report from session data: each value is trimmed or formatted, escaped,
 * then written one member per line with CR LF endings. The tax number is reduced to digits and
 * masked when it has 14 or 11 of them. The computer name is cut to 15 characters, counted as UTF-8
 * characters rather than bytes.
 */
#include "analytics/CorpoRotina.h"

#include "base/Texto.h"
#include "base/Utf8.h"

#include <fmt/format.h>

#include <utility>
#include <vector>

namespace analytics {
namespace {

constexpr std::size_t MaximoNomeComputador = 15;

std::string escapaJson(std::string_view valor) {
    std::string saida;
    saida.reserve(valor.size());
    for (const char c : valor) {
        switch (c) {
        case '"':
            saida += "\\\"";
            break;
        case '\\':
            saida += "\\\\";
            break;
        case '\b':
            saida += "\\b";
            break;
        case '\f':
            saida += "\\f";
            break;
        case '\n':
            saida += "\\n";
            break;
        case '\r':
            saida += "\\r";
            break;
        case '\t':
            saida += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                saida += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
            else
                saida += c;
        }
    }
    return saida;
}

// At most `maximo` characters (not bytes) of a UTF-8 text.
std::string_view primeirosCaracteres(std::string_view texto, std::size_t maximo) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < maximo && at < texto.size(); ++n) {
        const std::size_t tamanho = base::decodeUtf8At(texto, at).length;
        // A zero length from the decoder still advances one byte, so the loop always moves
        // forward. Example: "Ação" with maximo 2 keeps "Aç", three bytes.
        at += tamanho ? tamanho : 1;
    }
    return texto.substr(0, at);
}

// Each '9' takes the next digit. Callers pass exactly as many digits as the mask has '9's, e.g.
// 12345678000195 gives 12.345.678/0001-95.
std::string aplicaMascara(std::string_view digitos, std::string_view mascara) {
    std::string saida;
    std::size_t d = 0;
    for (const char m : mascara)
        saida += m == '9' ? digitos[d++] : m;
    return saida;
}

} // namespace

std::string FormataCnpj(std::string_view cnpj) {
    std::string digitos;
    for (const char c : cnpj)
        if (c >= '0' && c <= '9')
            digitos += c;
    if (digitos.size() == 14)
        return aplicaMascara(digitos, "99.999.999/9999-99");
    if (digitos.size() == 11)
        return aplicaMascara(digitos, "999.999.999-99");
    // Any other digit count, including none, returns the stored text trimmed and keeps its
    // punctuation.
    return base::apara(cnpj);
}

std::string CorpoRotina(const DadosSessao& sessao, std::string_view rotina) {
    const std::vector<std::pair<std::string_view, std::string>> membros = {
        {"nomeUsuario", std::string(primeirosCaracteres(sessao.NomeComputador, MaximoNomeComputador))},
        {"unit", std::string(UnitRelatorio)},
        {"rotina", std::string(rotina)},
        {"cnpj", FormataCnpj(sessao.Cnpj)},
        {"nomeCnpj", sessao.NomeEmpresa},
        {"versao", sessao.Versao},
    };
    std::string corpo = "{ \r\n";
    // A comma follows every member except the last, so the six members get five commas.
    for (std::size_t i = 0; i < membros.size(); ++i)
        corpo += fmt::format("  \"{}\": \"{}\"{} \r\n", membros[i].first, escapaJson(membros[i].second),
                             i + 1 < membros.size() ? "," : "");
    corpo += "}";
    return corpo;
}

} // namespace analytics
