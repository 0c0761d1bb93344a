/*
 * Sends one message over SMTP with libcurl's easy interface. The message is streamed from memory
 * through a read callback, and a debug callback records the server's last 4xx or 5xx reply. A
 * failed transfer becomes an ErroSmtp whose Portuguese text joins the kind of failure, libcurl's
 * error and that reply. Envio is the state both callbacks share for the one transfer.
 */
#include "notify/EnvioSmtp.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <cstring>
#include <sys/socket.h>
#include <memory>
#include <mutex>

namespace notify {
namespace {

// Holds a reference to the caller's message, so it must not outlive the enviaSmtp call. enviado
// counts the bytes already handed to libcurl.
struct Envio {
    const std::string& mensagem;
    std::size_t enviado = 0;
    std::string ultimaRecusa; // the server's last 4xx/5xx reply
};

std::size_t leMensagem(char* destino, std::size_t tamanho, std::size_t quantos, void* dados) {
    auto& envio = *static_cast<Envio*>(dados);
    // Copies at most one buffer's worth, starting where the last call stopped. Once enviado
    // reaches the size it returns 0, which libcurl takes as the end of the upload. For example, a
    // 1000-byte message read into 640-byte buffers goes out as 640, then 360, then 0.
    const std::size_t n = std::min(tamanho * quantos, envio.mensagem.size() - envio.enviado);
    std::memcpy(destino, envio.mensagem.data() + envio.enviado, n);
    envio.enviado += n;
    return n;
}

int observaServidor(CURL*, curl_infotype tipo, char* dados, std::size_t tamanho, void* envio) {
    // Only incoming server lines that start with 4 or 5 are kept. Returning 0 lets libcurl carry
    // on, and each later refusal overwrites the one before it.
    if (tipo != CURLINFO_HEADER_IN || tamanho == 0 || (dados[0] != '4' && dados[0] != '5'))
        return 0;
    std::string linha(dados, tamanho);
    while (!linha.empty() && (linha.back() == '\r' || linha.back() == '\n'))
        linha.pop_back();
    static_cast<Envio*>(envio)->ultimaRecusa = linha;
    return 0;
}

std::string oQueFalhou(CURLcode codigo, const ContaSmtp& conta) {
    // The server is shown as host:port when a port is set, otherwise as the bare host; the
    // unresolved-host message uses the host alone.
    const std::string servidor = conta.porta > 0 ? fmt::format("{}:{}", conta.host, conta.porta) : conta.host;
    switch (codigo) {
    case CURLE_USE_SSL_FAILED:
        return fmt::format(
            "O servidor SMTP {} não aceitou STARTTLS. Com a criptografia SSL marcada o e-mail não é "
            "enviado sem criptografia; nada foi enviado.",
            servidor);
    case CURLE_COULDNT_RESOLVE_HOST:
        return fmt::format("O servidor SMTP {} não foi encontrado.", conta.host);
    case CURLE_COULDNT_CONNECT:
        return fmt::format("Não foi possível conectar ao servidor SMTP {}.", servidor);
    case CURLE_OPERATION_TIMEDOUT:
        return fmt::format("O servidor SMTP {} não respondeu em {} segundos.", servidor,
                           conta.tempoLimite.count());
    case CURLE_LOGIN_DENIED:
        return fmt::format("O servidor SMTP {} recusou o usuário ou a senha.", servidor);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return fmt::format("O certificado do servidor SMTP {} não pôde ser verificado.", servidor);
    case CURLE_SSL_CONNECT_ERROR:
        return fmt::format("Falha na negociação da criptografia com o servidor SMTP {}.", servidor);
    default:
        return fmt::format("Falha no envio do e-mail pelo servidor SMTP {}.", servidor);
    }
}

// Codes meaning this libcurl cannot do TLS at all, as opposed to a server that refused it; the
// caller reads this through tlsIndisponivel to decide on a retry.
bool semTls(CURLcode codigo) {
    return codigo == CURLE_SSL_ENGINE_INITFAILED || codigo == CURLE_SSL_ENGINE_NOTFOUND ||
           codigo == CURLE_NOT_BUILT_IN;
}

void iniciaCurl() {
    static std::once_flag feito;
    // curl_global_init runs only once per process, even when several threads send at the same
    // moment.
    std::call_once(feito, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string entreSinais(const std::string& endereco) {
    return "<" + endereco + ">";
}

} // namespace

void enviaSmtp(const ContaSmtp& conta, const std::vector<std::string>& destinatarios,
               const std::string& mensagem) {
    iniciaCurl();
    // The handle and the recipient list are owned by unique_ptr, so both are released however the
    // function ends, including by the throw at the end.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        throw ErroSmtp("Não foi possível preparar o envio do e-mail.", false);
    curl_slist* lista = nullptr;
    for (const auto& d : destinatarios)
        lista = curl_slist_append(lista, entreSinais(d).c_str());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recebedores(lista, &curl_slist_free_all);

    Envio envio{mensagem, 0, {}};
    // libcurl writes its detailed error text here. The buffer starts zeroed, so an empty first
    // byte means nothing was written.
    char erro[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    const std::string url =
        conta.porta > 0 ? fmt::format("smtp://{}:{}", conta.host, conta.porta) : "smtp://" + conta.host;
    const std::string de = entreSinais(conta.remetente);
    const long segundos = static_cast<long>(conta.tempoLimite.count());
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    // Keeps libcurl from using signals, which would not be safe when sends run on several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, segundos);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, segundos);
    // A server that stops answering in the middle gives up after the same time.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, segundos);
    if (conta.tls) {
        // CURLUSESSL_ALL makes the session fail with CURLE_USE_SSL_FAILED instead of continuing in
        // clear text when STARTTLS is refused. TLS 1.2 is the lowest version allowed.
        curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        // Without arquivoCa, libcurl verifies the server certificate against its default CA store.
        if (!conta.arquivoCa.empty())
            curl_easy_setopt(c, CURLOPT_CAINFO, conta.arquivoCa.c_str());
    }
    if (!conta.usuario.empty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, conta.usuario.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, conta.senha.c_str());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recebedores.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, leMensagem);
    curl_easy_setopt(c, CURLOPT_READDATA, &envio);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(mensagem.size()));
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, observaServidor);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &envio);
    // Verbose mode is what makes libcurl call observaServidor; without it, ultimaRecusa would stay
    // empty.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

    const CURLcode codigo = curl_easy_perform(c);
    if (codigo == CURLE_OK)
        return;
    // A failed session is dropped at once: libcurl would say QUIT on it as it cleans up and wait
    // the whole bound again for the answer a silent server never gives, doubling the stated time.
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(c, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD)
        ::shutdown(socket, SHUT_RDWR);
    // Prefers libcurl's detailed buffer to the generic text for the code. A timeout, for example,
    // reads "...não respondeu em 30 segundos. Erro: ...".
    std::string texto = oQueFalhou(codigo, conta) + " Erro: " + (erro[0] ? erro : curl_easy_strerror(codigo));
    if (!envio.ultimaRecusa.empty())
        texto += " Resposta do servidor: " + envio.ultimaRecusa;
    // tlsIndisponivel is true only for the codes semTls lists.
    throw ErroSmtp(texto, semTls(codigo));
}

} // namespace notify
