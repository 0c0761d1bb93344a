#pragma once

#include "support/TempDir.h"

#include <chrono>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// One request as the local server received it.
struct RequisicaoRecebida {
    std::string metodo;
    std::string alvo;                              // path and query, as sent
    std::map<std::string, std::string> cabecalhos; // names in lower case
    std::string corpo;

    std::string cabecalho(const std::string& nome) const;
};

// A real HTTP server on loopback (tests/support/servidor_http.py) that records every request;
// the path chooses the answer (see the script). Stopped when destroyed.
class ServidorHttp {
public:
    ServidorHttp();
    ~ServidorHttp();
    ServidorHttp(const ServidorHttp&) = delete;
    ServidorHttp& operator=(const ServidorHttp&) = delete;

    int porta() const { return porta_; }
    std::string url() const; // "http://127.0.0.1:<port>"

    // Every request recorded so far, in arrival order.
    std::vector<RequisicaoRecebida> requisicoes() const;
    // Waits until at least `quantas` requests were recorded (at most `limite`) and returns them.
    std::vector<RequisicaoRecebida>
    aguarda(std::size_t quantas, std::chrono::milliseconds limite = std::chrono::seconds(30)) const;

    // Stops the server now; its port then refuses connections.
    void para();

private:
    TempDir pasta_{"integweb-http"};
    pid_t pid_ = -1;
    int porta_ = 0;
};

} // namespace testsupport
