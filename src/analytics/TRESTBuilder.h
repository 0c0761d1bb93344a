#pragma once

#include "analytics/RequisicaoREST.h"
#include "analytics/TRESTExecutor.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace analytics {

// Prepares one request; the setters chain and trim their texts as the ERP's Trim does.
class TRESTBuilder {
public:
    TRESTBuilder& ComMetodo(std::uint8_t codigo);
    TRESTBuilder& ComURLBase(std::string_view url);
    TRESTBuilder& ComRota(std::string_view rota);
    TRESTBuilder& ComConsulta(std::string_view consulta);
    TRESTBuilder& ComToken(std::string_view token);
    TRESTBuilder& ComCorpoJSON(std::string_view corpo);
    TRESTBuilder& SemCorpo();

    // A new executor with a copy of the request; raises its creation errors.
    std::unique_ptr<TRESTExecutor> Constroi() const;

    const RequisicaoREST& requisicao() const { return requisicao_; }

private:
    RequisicaoREST requisicao_;
};

} // namespace analytics
