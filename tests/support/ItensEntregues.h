#pragma once

#include "support/TestDatabase.h"

#include <cstdint>
#include <string_view>

namespace testsupport {

// Adds `itens` change items, each delivered to two machines (at `entregueEm` as the server reads
// it, e.g. "05.03.2024 10:00", when given), to a database whose integration schema is in place:
// what the purge of delivered items removes. Their numbers start at primeiraOrdemEntregue, clear
// of the demo database's own items.
inline constexpr int primeiraOrdemEntregue = 1000000;
void insereItensEntregues(db::Connection& c, int itens, std::string_view entregueEm = {});

// Dead row versions a new attachment meets, and has to clean, while it reads the change log
// and the delivery table once (also those of the system tables it reads on the way: the
// engine's statistics of this version are per attachment, not per table).
std::int64_t versoesMortasAoLer(const TestDatabase& banco);

} // namespace testsupport
