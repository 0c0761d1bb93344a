/*
 * Completes dates typed only partly into day/month/year fields. The text is trimmed and split at
 * its first two slashes; it then either receives today's month and year, or has its year widened
 * to four digits, with seculoMaisProximo choosing the century for short years.
 */
#include "app/CompletaData.h"

#include "base/Texto.h"

#include <fmt/format.h>

#include <algorithm>

namespace app {
namespace {

std::string doisDigitos(std::string_view parte) {
    return parte.size() == 1 ? "0" + std::string(parte) : std::string(parte);
}

} // namespace

int seculoMaisProximo(int anoCurto, int anoAtual) {
    const int limite = anoAtual - 50;
    // With 2026, limite is 1976. For 24 this gives 1900 + 24 = 1924, which is below 1976, so the
    // result is 2024; 80 gives 1980, which is kept.
    int ano = limite / 100 * 100 + anoCurto;
    if (ano < limite)
        ano += 100;
    return ano;
}

std::string CompletaData(std::string_view texto, base::Data hoje, Prompts& prompts) {
    // The parts are read between the slashes, so a day typed as "5/" or " 5" counts as 5 wherever
    // the mask put it.
    const std::string aparadoTexto = base::apara(texto);
    const std::string_view aparado = aparadoTexto;
    const auto barra1 = aparado.find('/');
    const auto barra2 = barra1 == std::string_view::npos ? barra1 : aparado.find('/', barra1 + 1);
    const std::string_view dia = aparado.substr(0, barra1);
    const std::string_view mes = barra1 == std::string_view::npos
                                     ? std::string_view{}
                                     : aparado.substr(barra1 + 1, barra2 - barra1 - 1);
    const std::string_view ano =
        barra2 == std::string_view::npos ? std::string_view{} : aparado.substr(barra2 + 1);
    const int anoAtual = static_cast<int>(hoje.year());

    // A blank year takes the no-year path: in March 2026, "5" comes back as "05/03/2026".
    if (base::apara(ano).empty()) {
        if (base::apara(dia).empty())
            return std::string(texto);
        const std::string mesCompleto = base::apara(mes).empty()
                                            ? fmt::format("{:02}", static_cast<unsigned>(hoje.month()))
                                            : doisDigitos(base::apara(mes));
        return fmt::format("{}/{}/{:04}", doisDigitos(base::apara(dia)), mesCompleto, anoAtual);
    }

    std::string anoCompleto(base::apara(ano));
    // This check runs before blanks are removed, so a year typed as "2 4" becomes "22 4", then
    // "224", and is rejected below.
    if (anoCompleto.size() == 3)
        anoCompleto.insert(0, 1, std::to_string(anoAtual).front());
    std::erase(anoCompleto, ' ');
    if (anoCompleto.size() == 3) {
        prompts.message(Icon::Warning, TituloAlerta,
                        std::string(MensagemPeriodoInvalido) + "\r" + std::string(texto));
        return std::string(texto);
    }
    const bool digitos =
        std::all_of(anoCompleto.begin(), anoCompleto.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digitos && anoCompleto.size() <= 2)
        anoCompleto = std::to_string(seculoMaisProximo(std::stoi(anoCompleto), anoAtual));
    // Day and month are returned as typed, without padding: "5/3/24" in 2026 gives "5/3/2024".
    return fmt::format("{}/{}/{}", dia, mes, anoCompleto);
}

} // namespace app
