// The exported functions: every one catches everything, nothing crosses the C boundary.
#include "rest/QuorvanREST.h"

#include "rest/TabelaTextos.h"
#include "rest/TrocaHttp.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <string>

// Marks the exported entry points visible in the shared object's dynamic symbol table, so the
// console can look them up by name after loading the library.
#define QR_EXPORTA __attribute__((visibility("default")))

namespace {

// Why this thread's last request failed; empty after one that got an answer.
thread_local std::string ultimoErro;

} // namespace

extern "C" {

QR_EXPORTA void Request(TRESTResponseDTO* resposta, TRESTRequestDTO requisicao) {
    // Cleared before the null check, so even a call with no response record leaves this thread an
    // empty reason.
    ultimoErro.clear();
    if (!resposta)
        return;
    resposta->Status = 0;
    resposta->TipoCorpo = QR_CORPO_NENHUM;
    resposta->Corpo = 0;
    try {
        rest::PedidoHttp pedido;
        pedido.metodo = requisicao.Metodo;
        // Only QR_CORPO_JSON sets corpoJson; another non-zero type still sends the body, just
        // without the JSON content type that trocaHttp adds.
        pedido.corpoJson = requisicao.TipoCorpo == QR_CORPO_JSON;
        pedido.urlBase = rest::leUtf8(requisicao.URLBase);
        pedido.rota = rest::leUtf8(requisicao.Rota);
        pedido.consulta = rest::leUtf8(requisicao.Consulta);
        pedido.token = rest::leUtf8(requisicao.Token);
        pedido.agente = rest::leUtf8(requisicao.Agente);
        if (requisicao.TipoCorpo != QR_CORPO_NENHUM)
            pedido.corpo = rest::leUtf8(requisicao.Corpo);
        const rest::RespostaHttp r = rest::trocaHttp(pedido);
        ultimoErro = r.motivo;
        // The body text is made before any field is written, so if making it throws, the catch
        // leaves status 0 and no body rather than a status without its text.
        const QRTexto corpo = rest::alocaUtf8(r.corpo);
        resposta->Status = r.status;
        resposta->TipoCorpo = r.corpoJson ? QR_CORPO_JSON : QR_CORPO_NENHUM;
        resposta->Corpo = corpo;
    } catch (...) {
        resposta->Status = 0;
        resposta->TipoCorpo = QR_CORPO_NENHUM;
        resposta->Corpo = 0;
        ultimoErro = "falha interna da biblioteca";
    }
}

QR_EXPORTA QRTexto QRUltimoErro() {
    try {
        return rest::alocaUtf8(ultimoErro);
    } catch (...) {
        return 0;
    }
}

QR_EXPORTA QRTexto GeraSHA256(QRTexto texto) {
    try {
        const std::string dados = rest::leUtf8(texto);
        unsigned char resumo[EVP_MAX_MD_SIZE];
        unsigned int tamanho = 0;
        // resumo is sized for any digest; SHA-256 fills 32 bytes, which the loop turns into 64
        // digits, a byte 0x0a giving "0a". A failing digest returns 0, the empty text.
        if (EVP_Digest(dados.data(), dados.size(), resumo, &tamanho, EVP_sha256(), nullptr) != 1)
            return 0;
        std::string hex;
        for (unsigned int i = 0; i < tamanho; ++i) {
            char par[3];
            std::snprintf(par, sizeof par, "%02x", resumo[i]);
            hex += par;
        }
        return rest::alocaUtf8(hex);
    } catch (...) {
        return 0;
    }
}

QR_EXPORTA QRTexto QRAlocaTexto(const uint16_t* unidades, uint32_t tamanho) {
    try {
        if (!unidades || tamanho == 0)
            return 0;
        // The units are copied into the string, so the caller may reuse its buffer once this
        // returns.
        return rest::alocaTexto(std::u16string(reinterpret_cast<const char16_t*>(unidades), tamanho));
    } catch (...) {
        return 0;
    }
}

QR_EXPORTA void QRLiberaTexto(QRTexto texto) {
    try {
        rest::liberaTexto(texto);
    } catch (...) {
    }
}

QR_EXPORTA uint32_t QRTamanhoTexto(QRTexto texto) {
    try {
        return static_cast<uint32_t>(rest::leTexto(texto).size());
    } catch (...) {
        return 0;
    }
}

QR_EXPORTA uint32_t QRCopiaTexto(QRTexto texto, uint16_t* destino, uint32_t capacidade) {
    try {
        if (!destino)
            return 0;
        const std::u16string t = rest::leTexto(texto);
        // No terminator is written: a 10-unit text with capacidade 4 copies 4 units and returns 4,
        // so the caller goes by the count.
        const uint32_t n = static_cast<uint32_t>(std::min<std::size_t>(t.size(), capacidade));
        std::copy_n(t.data(), n, reinterpret_cast<char16_t*>(destino));
        return n;
    } catch (...) {
        return 0;
    }
}

} // extern "C"
