#pragma once

#include "db/Connection.h"

namespace db {

// While it lives, the connection's SELECTs that would each run in a transaction of their own
// share one read-only read-committed transaction instead (Connection::iniciaLeituras): they
// read what is committed when they run, as before, without a start and a commit apiece,
// two of the four or five round trips such a read costs over the network. Writes and
// explicit transactions are untouched.
class TransacaoDeLeitura {
public:
    explicit TransacaoDeLeitura(Connection& conexao) : conexao_(conexao) { conexao_.iniciaLeituras(); }
    ~TransacaoDeLeitura() {
        try {
            conexao_.encerraLeituras();
        } catch (...) {
            // Its commit changes nothing; a failing one only means the attachment is gone.
        }
    }
    TransacaoDeLeitura(const TransacaoDeLeitura&) = delete;
    TransacaoDeLeitura& operator=(const TransacaoDeLeitura&) = delete;

private:
    Connection& conexao_;
};

} // namespace db
