#pragma once

#include "rest/QuorvanREST.h"

#include <cstdint>
#include <string>

namespace analytics {

// A request as the builder prepares it, in the program's UTF-8; the executor turns it into the
// library's record when it runs.
struct RequisicaoREST {
    std::uint8_t Metodo = QR_METODO_NENHUM;
    std::uint8_t TipoCorpo = QR_CORPO_NENHUM;
    std::string URLBase;
    std::string Rota = "/";
    std::string Consulta;
    std::string Token;
    std::string Agente = "curl";
    std::string Corpo;
};

} // namespace analytics
