#pragma once

#include "login/ColunasRegistro.h"

#include <span>

// The state of a branch, from one row of ESTADOS. The ICMS agreement columns came later and are
// read only where present.
#define INTEGWEB_PROPRIEDADES_TESTADOS(P)                                                                    \
    P(Estado, Texto, "ESTADO", Obrigatoria, {})                                                              \
    P(AliqIcm, Real, "ALIQICM", Obrigatoria, {})                                                             \
    P(AliqIcmsSt, Real, "ALIQICMSST", Obrigatoria, {})                                                       \
    P(BaseIcmsSt, Real, "BASEICMSST", Obrigatoria, {})                                                       \
    P(Mva, Real, "MVA", Obrigatoria, {})                                                                     \
    P(UsaConvenioIcms5291, Inteiro, "USACONVENIOICMS5291", Opcional, {})                                     \
    P(DescBaseIcmsSt, Logico, "DESCBASEICMSST", Opcional, false)                                             \
    P(DescAbateIcms, Logico, "DESCABATEICMS", Opcional, false)

namespace login {

struct TEstados {
    INTEGWEB_PROPRIEDADES_TESTADOS(INTEGWEB_MEMBRO_REGISTRO)

    static std::span<const Coluna<TEstados>> colunas();
};

} // namespace login
