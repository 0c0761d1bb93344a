#pragma once

#include "db/Connection.h"

#include <chrono>
#include <stdexcept>
#include <string>

namespace integracao {

// How long a run waits for another one to end before it gives up.
inline constexpr std::chrono::seconds EsperaBloqueioAtualizacao{5};

// Another run holds the lock: the text says so, with its machine and start time when known.
class ErroAtualizacaoEmAndamento : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One upgrade at a time per database. The lock is a row of INTEGATUALIZACAO updated, and
// never committed, by a transaction of an attachment of its own that lives as long as this
// object: the server keeps the row locked while the run lives and frees it when the run
// ends in any way, a killed process included, so no stale lock is ever left behind. A
// second run waits up to `espera`, then fails with ErroAtualizacaoEmAndamento; meanwhile
// the holder's machine and start time sit, committed, in a second row.
class BloqueioAtualizacao {
public:
    // cnQuorvan: the run's main connection (its parameters open the lock's attachment);
    // the table is created on it when missing.
    BloqueioAtualizacao(db::Connection& cnQuorvan, std::chrono::milliseconds espera,
                        const std::string& maquina);
    ~BloqueioAtualizacao();
    BloqueioAtualizacao(const BloqueioAtualizacao&) = delete;
    BloqueioAtualizacao& operator=(const BloqueioAtualizacao&) = delete;

private:
    db::Connection trava_;
};

} // namespace integracao
