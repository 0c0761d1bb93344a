#pragma once

#include <string>
#include <string_view>

namespace registry {

// A branch of the company as the branch query reads it (the code as stored, CHAR-padded).
struct Filial {
    std::string CodEmpresa;
    std::string NomeEmpresa;
};

// One line of the target list: what it shows and the target it stands for. A ticked line is
// a target. The text shows the keys in a fixed layout (the branch code in characters 1 and 2,
// the machine code from character 6 on); storing uses the keys the line was built from, so a
// code that does not fit those columns (a one-character branch code, say) is still stored as
// it was read or chosen, never cut out of the text at the wrong place.
struct Linha {
    std::string texto;
    std::string filial;  // IGFMAQUINA.MAQUINA
    std::string maquina; // IGFMAQUINA.MAQUINAECF; empty on a branch line
    bool marcada = false;

    bool operator==(const Linha&) const = default;
};

// CODEMPRESA, " - ", NOMEEMPRESA: a branch line, and an entry of the branch combo.
std::string textoFilial(const Filial& filial);
Linha linhaFilial(const Filial& filial, bool marcada);

// MAQUINA, " - ", MAQUINAECF, " | ", NOMEEMPRESA, each trimmed: a machine line. A branch
// that is not in FILIAIS has an empty name part.
Linha linhaMaquina(std::string_view filial, std::string_view maquina, std::string_view nomeEmpresa,
                   bool marcada);

} // namespace registry
