#pragma once

#include "analytics/RequisicaoREST.h"

#include <cstdint>
#include <string>

namespace analytics {

// Runs one request through the transport library and keeps its response.
class TRESTExecutor {
public:
    // Raises, in this order: "URL base da requisição não foi informada.", "Rota da requisição
    // não foi informado.", "Tipo da requisição não foi informado.".
    explicit TRESTExecutor(RequisicaoREST requisicao);

    // Loads the library when needed (its load error reaches the caller) and performs the request.
    void Executa();

    // Before Executa each raises its "a requisição não foi executada." error.
    std::int32_t CodigoResposta() const;
    const std::string& CorpoResposta() const;
    std::uint8_t TipoCorpoResposta() const;
    // The status is below 200 or above 399 (0: the exchange itself failed).
    bool ErroResposta() const;
    // With status 0: why the exchange failed, as the library tells; empty when it cannot.
    const std::string& MotivoFalha() const { return motivo_; }

private:
    RequisicaoREST requisicao_;
    bool executada_ = false;
    std::int32_t codigo_ = 0;
    std::uint8_t tipoCorpo_ = 0;
    std::string corpo_;
    std::string motivo_;
};

} // namespace analytics
