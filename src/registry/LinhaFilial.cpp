/*
 * Builds the display text and target key of list lines. A branch line is keyed on its code with an
 * empty machine. A machine line is keyed on the trimmed branch and machine codes, and its text is
 * shown as "code - machine | name".
 */
#include "registry/LinhaFilial.h"

#include "base/Texto.h"

namespace registry {

std::string textoFilial(const Filial& filial) {
    return filial.CodEmpresa + " - " + filial.NomeEmpresa;
}

Linha linhaFilial(const Filial& filial, bool marcada) {
    return {textoFilial(filial), filial.CodEmpresa, {}, marcada};
}

Linha linhaMaquina(std::string_view filial, std::string_view maquina, std::string_view nomeEmpresa,
                   bool marcada) {
    const std::string codigo = base::apara(filial);
    const std::string ecf = base::apara(maquina);
    return {codigo + " - " + ecf + " | " + base::apara(nomeEmpresa), codigo, ecf, marcada};
}

} // namespace registry
