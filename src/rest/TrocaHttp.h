#pragma once

#include <cstdint>
#include <string>

namespace rest {

// One HTTP exchange as the records describe it, in the program's UTF-8.
struct PedidoHttp {
    std::uint8_t metodo = 0;
    bool corpoJson = false;
    std::string urlBase, rota, consulta, token, agente, corpo;
};

struct RespostaHttp {
    std::int32_t status = 0; // 0: nothing usable came back
    bool corpoJson = false;
    std::string corpo; // at most LimiteCorpoResposta bytes, as received
    std::string motivo; // with status 0: why, in Portuguese (refused, name not found, timeout, TLS...)
};

// What a response body keeps; the rest is read and dropped, so a huge answer costs no memory.
inline constexpr std::size_t LimiteCorpoResposta = 1024 * 1024;

// Never throws for a transport failure: it comes back as status 0.
RespostaHttp trocaHttp(const PedidoHttp& pedido);

} // namespace rest
