/*
 * Builds the JSON by hand with fmt. texto quotes and escapes strings, item and itens render one
 * finding and a list of them, and situacaoJson assembles the situation's fields in a fixed key
 * order with two-space indentation. The optional parts (pending deliveries and the change-log
 * count) become null when they are absent, and an empty list prints [].
 */
#include "cli/SituacaoJson.h"

#include <fmt/format.h>

namespace cli {
namespace {

std::string texto(std::string_view s) {
    std::string saida = "\"";
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\')
            saida += {'\\', ch};
        else if (c < 0x20)
            saida += fmt::format("\\u{:04x}", c);
        else
            saida += ch;
    }
    return saida + '"';
}

std::string item(const integracao::ItemSituacao& i) {
    // ok is a bool, which fmt prints as true or false, valid JSON literals.
    return fmt::format("{{\"nome\": {}, \"ok\": {}, \"detalhe\": {}}}", texto(i.nome), i.ok,
                       texto(i.detalhe));
}

std::string itens(const std::vector<integracao::ItemSituacao>& lista) {
    std::string saida = "[";
    for (std::size_t i = 0; i < lista.size(); ++i)
        saida += (i ? ",\n    " : "\n    ") + item(lista[i]);
    return saida + (lista.empty() ? "]" : "\n  ]");
}

} // namespace

std::string situacaoJson(const integracao::SituacaoIntegracao& s) {
    // null, not [], when the situation has no pending count at all; an empty list still prints [].
    std::string pendencias = "null";
    if (s.pendencias) {
        pendencias = "[";
        for (std::size_t i = 0; i < s.pendencias->size(); ++i) {
            const auto& p = (*s.pendencias)[i];
            pendencias +=
                fmt::format("{}{{\"maquina\": {}, \"quantidade\": {}, \"maisAntiga\": {}}}",
                            i ? ",\n    " : "\n    ", texto(p.maquina), p.quantidade, texto(p.maisAntiga));
        }
        pendencias += s.pendencias->empty() ? "]" : "\n  ]";
    }
    return fmt::format("{{\n  \"servidor\": {},\n  \"ods\": {},\n  \"banco\": {},\n  \"tabelas\": {},\n"
                       "  \"generators\": {},\n  \"procedures\": {},\n  \"integGeral\": {},\n"
                       "  \"itensMvIntegGeral\": {},\n  \"tabelasCapturadas\": {},\n"
                       "  \"triggersInativas\": {},\n  \"pendencias\": {},\n  \"problemas\": {}\n}}\n",
                       texto(s.servidor), texto(s.ods), texto(s.banco), itens(s.tabelas), itens(s.generators),
                       itens(s.procedures), item(s.integGeral),
                       s.itensMvIntegGeral ? std::to_string(*s.itensMvIntegGeral) : "null",
                       itens(s.tabelasCapturadas), itens(s.triggersInativas), pendencias, s.problemas());
}

// Used when the situation itself could not be read; the reason is escaped like any other string.
std::string erroJson(std::string_view motivo) {
    return fmt::format("{{\"erro\": {}}}\n", texto(motivo));
}

} // namespace cli
