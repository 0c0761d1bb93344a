#pragma once

#include "login/ColunasRegistro.h"

#include <span>

// The city of a branch, from one row of CIDADES. The two IRRF rates came later and are read
// only where present.
#define INTEGWEB_PROPRIEDADES_TCIDADES(P)                                                                    \
    P(Codcidade, Texto, "Codcidade", Obrigatoria, {})                                                        \
    P(Cidade, Texto, "Cidade", Obrigatoria, {})                                                              \
    P(Estado, Texto, "Estado", Obrigatoria, {})                                                              \
    P(Codmunicipio, Texto, "Codmunicipio", Obrigatoria, {})                                                  \
    P(Codsiafi, Texto, "Codsiafi", Obrigatoria, {})                                                          \
    P(AliqIRRF, Real, "AliqIRRF", Opcional, {})                                                              \
    P(AliqIRRFProd, Real, "AliqIRRFProd", Opcional, {})

namespace login {

struct TCidades {
    INTEGWEB_PROPRIEDADES_TCIDADES(INTEGWEB_MEMBRO_REGISTRO)

    static std::span<const Coluna<TCidades>> colunas();
};

} // namespace login
