#pragma once

#include "support/TestDatabase.h"

#include <cstdint>

namespace testsupport {

// Adds `itens` change items, each delivered to two machines, to a database whose
// integration schema is in place: what the purge of delivered items removes. Their numbers
// start at primeiraOrdemEntregue, clear of the demo database's own items.
inline constexpr int primeiraOrdemEntregue = 1000000;
void insereItensEntregues(db::Connection& c, int itens);

// Dead row versions a new attachment meets, and has to clean, while it reads the change log
// and the delivery table once (also those of the system tables it reads on the way: the
// engine's statistics of this version are per attachment, not per table).
std::int64_t versoesMortasAoLer(const TestDatabase& banco);

} // namespace testsupport
