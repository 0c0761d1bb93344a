/*
 * Calls DesfazTransacao with 1 and swallows every exception, so the function itself never throws.
 */
#include "schema/DesfazSemFalha.h"

#include "db/Transacoes.h"

namespace schema {

void desfazSemFalha(db::Connection& conexao) noexcept {
    try {
        db::DesfazTransacao(conexao, 1);
    } catch (...) {
    }
}

} // namespace schema
