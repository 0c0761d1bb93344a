/*
 * Reads the integration situation once and prints it either as one JSON object or as labelled
 * sections with one aligned line per item. Both forms end with the same exit rule: 0 only when
 * problemas() reports none. The text form shows the change-log count and the pending-deliveries
 * section only when the situation has them.
 */
#include "cli/StatusCommand.h"

#include "cli/SituacaoJson.h"
#include "integration/SituacaoIntegracao.h"

#include <fmt/format.h>

namespace cli {
namespace {

// Items that are not ok print FALTA unless the caller passes another word; a detail, when there is
// one, follows after two spaces.
void linha(std::ostream& out, const integracao::ItemSituacao& item, std::string_view problema = "FALTA") {
    out << fmt::format("  {:<34} {}{}\n", item.nome, item.ok ? "ok" : problema,
                       item.detalhe.empty() ? "" : "  " + item.detalhe);
}

void secao(std::ostream& out, std::string_view titulo, const std::vector<integracao::ItemSituacao>& itens) {
    out << titulo << ":\n";
    for (const auto& item : itens)
        linha(out, item);
}

} // namespace

int runStatus(db::Connection& c, std::ostream& out, bool json) {
    const auto s = integracao::LeSituacaoIntegracao(c);
    if (json) {
        out << situacaoJson(s);
        // The JSON form returns here, without the summary line, so the output stays a single
        // object.
        return s.problemas() == 0 ? 0 : 1;
    }
    out << fmt::format("Servidor {} (ODS {}), banco {}\n", s.servidor, s.ods, s.banco);
    secao(out, "Tabelas da integração", s.tabelas);
    secao(out, "Generators", s.generators);
    secao(out, "Procedures", s.procedures);

    out << "Registro de alterações:\n";
    linha(out, s.integGeral);
    if (s.itensMvIntegGeral)
        out << fmt::format("  {:<34} {}\n", "itens em MVINTEGGERAL", *s.itensMvIntegGeral);

    out << "Tabelas com triggers de integração:\n";
    // An empty list prints "nenhuma" so the section heading never stands alone.
    if (s.tabelasCapturadas.empty())
        out << "  nenhuma\n";
    for (const auto& item : s.tabelasCapturadas)
        out << fmt::format("  {:<34} {}{}\n", item.nome, item.ok ? "ok" : "PROBLEMA",
                           item.detalhe.empty() ? "" : "  " + item.detalhe);

    out << "Triggers do ERP desativadas pelo console:\n";
    if (s.triggersInativas.empty())
        out << "  nenhuma\n";
    for (const auto& item : s.triggersInativas)
        out << fmt::format("  {:<34} INATIVA  {}\n", item.nome, item.detalhe);

    // No count at all omits the whole section; an empty list still prints the heading and
    // "nenhuma".
    if (s.pendencias) {
        out << "Entregas pendentes por máquina:\n";
        if (s.pendencias->empty())
            out << "  nenhuma\n";
        for (const auto& p : *s.pendencias)
            out << fmt::format("  {:<34} {} pendente(s), desde {}\n", p.maquina, p.quantidade, p.maisAntiga);
    }

    const int problemas = s.problemas();
    out << (problemas == 0 ? "Tudo em ordem.\n" : fmt::format("{} problema(s) encontrado(s).\n", problemas));
    return problemas == 0 ? 0 : 1;
}

} // namespace cli
