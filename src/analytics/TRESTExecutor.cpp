/*
 * Turns a prepared request into the library's record, performs it, and keeps the status, body,
 * body type and failure reason for the getters. The constructor rejects incomplete requests.
 * Executa loads the library through TRESTBO, lends it the request's texts for the length of the
 * call, and copies the response's texts into UTF-8 before releasing them.
 */
#include "analytics/TRESTExecutor.h"

#include "analytics/ErroREST.h"
#include "analytics/TRESTBO.h"

#include <vector>

namespace analytics {
namespace {

// The request's texts in the library's keeping for one call; released whatever happens.
class TextosDaChamada {
public:
    explicit TextosDaChamada(const TRESTBO& biblioteca) : biblioteca_(biblioteca) {}
    // Every text allocated through aloca is released here, so the texts are freed even when the
    // call or the reading of the response throws.
    ~TextosDaChamada() {
        for (QRTexto t : textos_)
            biblioteca_.liberaTexto(t);
    }
    TextosDaChamada(const TextosDaChamada&) = delete;
    TextosDaChamada& operator=(const TextosDaChamada&) = delete;

    QRTexto aloca(const std::string& texto) {
        const QRTexto t = biblioteca_.alocaTexto(texto);
        textos_.push_back(t);
        return t;
    }

private:
    const TRESTBO& biblioteca_;
    std::vector<QRTexto> textos_;
};

} // namespace

TRESTExecutor::TRESTExecutor(RequisicaoREST requisicao) : requisicao_(std::move(requisicao)) {
    if (requisicao_.URLBase.empty())
        throw ErroREST("URL base da requisição não foi informada.");
    if (requisicao_.Rota.empty())
        throw ErroREST("Rota da requisição não foi informado.");
    if (requisicao_.Metodo == QR_METODO_NENHUM)
        throw ErroREST("Tipo da requisição não foi informado.");
}

void TRESTExecutor::Executa() {
    const TRESTBO& biblioteca = TRESTBO::Biblioteca();
    TextosDaChamada textos(biblioteca);
    TRESTRequestDTO dto{};
    dto.Metodo = requisicao_.Metodo;
    dto.TipoCorpo = requisicao_.TipoCorpo;
    // Empty fields, such as an absent query or token, are still allocated and passed as empty
    // texts.
    dto.URLBase = textos.aloca(requisicao_.URLBase);
    dto.Rota = textos.aloca(requisicao_.Rota);
    dto.Consulta = textos.aloca(requisicao_.Consulta);
    dto.Token = textos.aloca(requisicao_.Token);
    dto.Agente = textos.aloca(requisicao_.Agente);
    dto.Corpo = textos.aloca(requisicao_.Corpo);

    TRESTResponseDTO resposta{};
    biblioteca.Request(&resposta, dto);
    const QRTexto corpo = resposta.Corpo;
    corpo_ = biblioteca.leTexto(corpo);
    // The response body belongs to the library; it is released as soon as it has been copied into
    // corpo_.
    biblioteca.liberaTexto(corpo);
    codigo_ = resposta.Status;
    tipoCorpo_ = resposta.TipoCorpo;
    motivo_.clear();
    // A reason is asked for only when the status is 0; motivo_ is cleared just before, so a reason
    // from an earlier run never carries over.
    if (codigo_ == 0 && biblioteca.UltimoErro) {
        const QRTexto motivo = biblioteca.UltimoErro(); // same thread, right after the call
        motivo_ = biblioteca.leTexto(motivo);
        biblioteca.liberaTexto(motivo);
    }
    // This flag is set last, so if the first run throws (the library fails to load or the call
    // fails), the getters keep throwing.
    executada_ = true;
}

std::int32_t TRESTExecutor::CodigoResposta() const {
    if (!executada_)
        throw ErroREST("Erro ao requisitar código da resposta REST: a requisição não foi executada.");
    return codigo_;
}

const std::string& TRESTExecutor::CorpoResposta() const {
    if (!executada_)
        throw ErroREST("Erro ao requisitar corpo da resposta REST: a requisição não foi executada.");
    return corpo_;
}

std::uint8_t TRESTExecutor::TipoCorpoResposta() const {
    if (!executada_)
        throw ErroREST("Erro ao requisitar tipo do corpo da resposta REST: a requisição não foi executada.");
    return tipoCorpo_;
}

bool TRESTExecutor::ErroResposta() const {
    const std::int32_t codigo = CodigoResposta();
    // For example, 204 and 302 are not errors, while 404, 500 and 0 are.
    return codigo < 200 || codigo > 399;
}

} // namespace analytics
