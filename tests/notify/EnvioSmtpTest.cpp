#include "notify/EnvioSmtp.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
        bind(socket_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco);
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
