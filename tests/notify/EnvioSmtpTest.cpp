/*
 * Checks that the SMTP sender gives up on a silent server within its stated timeout. Two
 * in-process loopback servers bind an ephemeral port. One accepts and never writes. The other
 * answers each command line with 250 until DATA, replies 354, and from then on only reads. Each
 * test expects an ErroSmtp whose text names the timeout in seconds, and the first also bounds the
 * total wall time so the timeout cannot be spent twice.
 */
#include "notify/EnvioSmtp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace notify {
namespace {

// A server that accepts the connection and never says a word.
class ServidorMudo {
public:
    ServidorMudo() {
        socket_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        // The address is value-initialised, so the port is zero and the system picks a free one;
        // getsockname then reads the chosen port back.
        bind(socket_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
        // With no accept ever called, the kernel still completes the connection from the backlog,
        // so the client connects but never receives a greeting.
        listen(socket_, 4);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
        porta_ = ntohs(endereco.sin_port);
    }
    ~ServidorMudo() { close(socket_); }
    int porta() const { return porta_; }

private:
    int socket_;
    int porta_;
};

// A server that speaks SMTP until the message is sent, then says nothing more: not the final
// answer, nor one to QUIT.
class ServidorMudoAposDados {
public:
    ServidorMudoAposDados() {
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        bind(socket_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
        listen(socket_, 1);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
        porta_ = ntohs(endereco.sin_port);
        // The thread starts only after the port is known. The destructor shuts down and closes the
        // listening socket before joining, so a pending accept returns.
        fala_ = std::thread([this] { atende(); });
    }
    ~ServidorMudoAposDados() {
        shutdown(socket_, SHUT_RDWR);
        close(socket_);
        fala_.join();
    }
    int porta() const { return porta_; }

private:
    void atende() {
        const int cliente = accept(socket_, nullptr, nullptr);
        if (cliente < 0)
            return;
        const auto diz = [&](std::string_view texto) { (void)!write(cliente, texto.data(), texto.size()); };
        diz("220 mudo\r\n");
        std::string recebido;
        bool dados = false;
        char bloco[512];
        for (ssize_t n; (n = read(cliente, bloco, sizeof bloco)) > 0;) {
            recebido.append(bloco, static_cast<std::size_t>(n));
            // Once DATA is seen the inner loop stops parsing. The message body, its terminating
            // dot and any QUIT are then read and dropped without a reply.
            for (std::size_t fim; !dados && (fim = recebido.find("\r\n")) != std::string::npos;) {
                const std::string linha = recebido.substr(0, fim);
                recebido.erase(0, fim + 2);
                dados = linha == "DATA";
                diz(dados ? "354 siga\r\n" : "250 ok\r\n");
            }
        }
        close(cliente);
    }

    int socket_ = socket(AF_INET, SOCK_STREAM, 0);
    int porta_ = 0;
    std::thread fala_;
};

// The text states the bound, and the bound is what the sender waits: not once for the answer to
// the message and once more for the answer to QUIT.
TEST(EnviaSmtp, AServerSilentAfterTheMessageIsGivenUpAfterTheStatedTime) {
    ServidorMudoAposDados mudo;
    ContaSmtp conta{"127.0.0.1", mudo.porta(), "", "", "de@x.test", false, "", std::chrono::seconds(2)};
    const auto inicio = std::chrono::steady_clock::now();
    try {
        enviaSmtp(conta, {"para@x.test"}, "Subject: x\r\n\r\nx\r\n");
        FAIL() << "no error";
    } catch (const ErroSmtp& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("não respondeu em 2 segundos"));
    }
    // 3.5 seconds leaves room for one 2-second wait but not for two, which would total 4.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(3500));
}

TEST(EnviaSmtp, AServerThatNeverAnswersEndsInAnErrorInsteadOfWaitingForever) {
    ServidorMudo mudo;
    ContaSmtp conta{"127.0.0.1", mudo.porta(), "", "", "de@x.test", false, "", std::chrono::seconds(1)};
    try {
        enviaSmtp(conta, {"para@x.test"}, "Subject: x\r\n\r\nx\r\n");
        FAIL() << "no error";
    } catch (const ErroSmtp& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("não respondeu em 1 segundos"));
        EXPECT_FALSE(e.tlsIndisponivel());
    }
}

} // namespace
} // namespace notify
