/*
 * Performs one blocking HTTP GET or POST through libcurl. trocaHttp checks the method and header
 * values, sets libcurl up once per process, joins the URL, builds the header list, and runs a
 * transfer on an easy handle of its own, so concurrent calls share nothing but the global setup. A
 * failed transfer becomes status 0 with a reason from motivoDaFalha; any HTTP status, errors
 * included, comes back as an answer with its body cut at LimiteCorpoResposta.
 */
#include "rest/TrocaHttp.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string_view>

namespace rest {
namespace {

constexpr long SegundosConexao = 5;
// Both limits are also quoted in the timeout reason, so the message follows any change here.
constexpr long SegundosTotal = 10;

void iniciaCurl() {
    static std::once_flag feito;
    // call_once keeps requests that start together on several threads from running the global
    // setup twice.
    std::call_once(feito, [] {
        // Workers are detached and may still be inside a TLS exchange when the program ends:
        // OpenSSL must not tear itself down under them at exit.
        OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

// A header value must stay on its line: a line break in a token would let the text add headers
// of its own.
bool cabeNumaLinha(const std::string& valor) {
    for (const char c : valor)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            return false;
    return true;
}

std::string juntaUrl(const PedidoHttp& p) {
    std::string url = p.urlBase;
    std::string rota = p.rota;
    if (!url.empty() && url.back() == '/' && !rota.empty() && rota.front() == '/')
        rota.erase(0, 1);
    url += rota;
    // Method 1 is GET; a POST never carries the query.
    if (p.metodo == 1 && !p.consulta.empty())
        url += "?" + p.consulta;
    return url;
}

std::size_t guardaCorpo(char* dados, std::size_t tamanho, std::size_t n, void* destino) {
    auto& corpo = *static_cast<std::string*>(destino);
    const std::size_t recebido = tamanho * n;
    if (corpo.size() < LimiteCorpoResposta)
        corpo.append(dados, std::min(recebido, LimiteCorpoResposta - corpo.size()));
    // The whole received size is reported even past the cap, so libcurl goes on reading and
    // dropping; reporting less would end the transfer with an error. With 100 bytes of room and
    // 4000 received, 100 are kept and 4000 reported.
    return recebido;
}

struct Cabecalhos {
    curl_slist* lista = nullptr;
    ~Cabecalhos() { curl_slist_free_all(lista); }
    bool junta(const std::string& linha) {
        // On failure the old list stays in lista, so the destructor still frees everything
        // appended so far.
        curl_slist* nova = curl_slist_append(lista, linha.c_str());
        if (!nova)
            return false;
        lista = nova;
        return true;
    }
};

RespostaHttp falha(std::string motivo) {
    RespostaHttp r;
    r.motivo = std::move(motivo);
    return r;
}

std::string motivoDaFalha(CURLcode codigo, CURL* c) {
    const char* url = nullptr;
    // The effective URL may be unset, so a null pointer gives an empty target in the message.
    curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &url);
    const std::string alvo = url ? url : "";
    switch (codigo) {
    case CURLE_COULDNT_CONNECT:
        return "conexão recusada ou sem rota até " + alvo;
    case CURLE_COULDNT_RESOLVE_HOST:
        return "nome do servidor não encontrado em " + alvo;
    case CURLE_OPERATION_TIMEDOUT:
        return "o serviço não respondeu no tempo limite (" + std::to_string(SegundosConexao) +
               " s para conectar, " + std::to_string(SegundosTotal) + " s no total)";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return std::string("falha de TLS: ") + curl_easy_strerror(codigo);
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return "endereço inválido: " + alvo;
    default:
        return std::string("falha na troca HTTP: ") + curl_easy_strerror(codigo);
    }
}

} // namespace

RespostaHttp trocaHttp(const PedidoHttp& pedido) {
    if (pedido.metodo != 1 && pedido.metodo != 2)
        return falha("método da requisição inválido");
    if (!cabeNumaLinha(pedido.token) || !cabeNumaLinha(pedido.agente))
        return falha("o token ou o agente tem quebra de linha ou caractere de controle");
    iniciaCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
    if (!easy)
        return falha("não foi possível preparar a requisição");
    CURL* c = easy.get();

    const std::string url = juntaUrl(pedido);
    Cabecalhos cabecalhos;
    if (!pedido.token.empty() && !cabecalhos.junta("Authorization: Bearer " + pedido.token))
        return falha("não foi possível preparar a requisição");
    // No "Expect: 100-continue" round trip before a body.
    if (!cabecalhos.junta("Expect:"))
        return falha("não foi possível preparar a requisição");
    if (pedido.metodo == 2 && pedido.corpoJson &&
        !cabecalhos.junta("Content-Type: application/json; charset=utf-8"))
        return falha("não foi possível preparar a requisição");

    RespostaHttp resposta;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Only the web: an address from the database must not read local files or reach other services.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_DEFAULT_PROTOCOL, "http");
    // Keeps libcurl from using signals for its timeouts, which matters when several threads run
    // transfers.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, SegundosConexao);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, SegundosTotal);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.lista);
    if (!pedido.agente.empty())
        curl_easy_setopt(c, CURLOPT_USERAGENT, pedido.agente.c_str());
    if (pedido.metodo == 2) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // libcurl reads POSTFIELDS from pedido.corpo without copying it, so the body must stay
        // unchanged until the transfer ends; the explicit size also sends bytes past any zero
        // byte.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(pedido.corpo.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, pedido.corpo.data());
    } else {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, guardaCorpo);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &resposta.corpo);

    // On failure the partly filled resposta is dropped: the caller gets a fresh record with only
    // status 0 and the reason.
    if (const CURLcode codigo = curl_easy_perform(c); codigo != CURLE_OK)
        return falha(motivoDaFalha(codigo, c));
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    resposta.status = static_cast<std::int32_t>(status);
    const char* tipo = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &tipo) == CURLE_OK && tipo)
        resposta.corpoJson = std::string_view(tipo).find("json") != std::string_view::npos;
    return resposta;
}

} // namespace rest
