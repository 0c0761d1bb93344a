/*
 * Collects one request's fields through chained setters, each of which stores a trimmed copy, and
 * hands a copy of the result to a new TRESTExecutor, which validates it. The builder can still be
 * changed and used again after Constroi.
 */
#include "analytics/TRESTBuilder.h"

#include "base/Texto.h"

namespace analytics {

TRESTBuilder& TRESTBuilder::ComMetodo(std::uint8_t codigo) {
    requisicao_.Metodo = codigo;
    return *this;
}

TRESTBuilder& TRESTBuilder::ComURLBase(std::string_view url) {
    requisicao_.URLBase = base::apara(url);
    return *this;
}

TRESTBuilder& TRESTBuilder::ComRota(std::string_view rota) {
    requisicao_.Rota = base::apara(rota);
    return *this;
}

TRESTBuilder& TRESTBuilder::ComConsulta(std::string_view consulta) {
    requisicao_.Consulta = base::apara(consulta);
    return *this;
}

TRESTBuilder& TRESTBuilder::ComToken(std::string_view token) {
    requisicao_.Token = base::apara(token);
    return *this;
}

// A JSON body also sets the body type, and SemCorpo clears both, so whichever of the two is called
// last wins.
TRESTBuilder& TRESTBuilder::ComCorpoJSON(std::string_view corpo) {
    requisicao_.Corpo = base::apara(corpo);
    requisicao_.TipoCorpo = QR_CORPO_JSON;
    return *this;
}

TRESTBuilder& TRESTBuilder::SemCorpo() {
    requisicao_.Corpo.clear();
    requisicao_.TipoCorpo = QR_CORPO_NENHUM;
    return *this;
}

std::unique_ptr<TRESTExecutor> TRESTBuilder::Constroi() const {
    return std::make_unique<TRESTExecutor>(requisicao_);
}

} // namespace analytics
