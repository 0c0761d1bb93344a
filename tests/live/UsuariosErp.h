#pragma once

#include "db/Connection.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace live {

// One simulated ERP user: an attachment of its own that, until stopped, inserts, changes and
// deletes customers of its own (codes starting with its prefix) and records stock transfers,
// each statement committed on its own, as the ERP's screens do. Its transactions are read
// committed with or without record versions (ERP clients run either; without them a read waits
// for rows another transaction is changing) and wait on locks without a console-sized limit.
class UsuarioErp {
public:
    UsuarioErp(db::ConnectionParams params, std::string prefixo, bool versoes);
    ~UsuarioErp();
    void para();

    // What it committed, per customer code: the capture actions expected ("I", "A", "E").
    std::map<std::string, std::vector<std::string>> alteracoes() const;
    std::vector<std::string> transferencias() const;
    std::vector<std::string> erros() const;
    std::chrono::milliseconds maiorEspera() const { return std::chrono::milliseconds(maiorEspera_.load()); }
    int comandos() const { return comandos_.load(); }

private:
    void trabalha();
    bool confirma(const std::string& sql);

    db::ConnectionParams params_;
    std::string prefixo_;
    bool versoes_;
    std::unique_ptr<db::Connection> conexao_;
    std::atomic<bool> parar_{false};
    std::atomic<long> maiorEspera_{0};
    std::atomic<int> comandos_{0};
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<std::string>> alteracoes_;
    std::vector<std::string> transferencias_;
    std::vector<std::string> erros_;
    std::thread linha_;
};

// An ERP user who keeps a row locked (an open screen) until this object goes.
class SessaoPresa {
public:
    SessaoPresa(db::ConnectionParams params, const std::string& update);
    ~SessaoPresa();

private:
    db::Connection conexao_;
};

} // namespace live
