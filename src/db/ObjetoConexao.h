#pragma once

namespace db {

// Anything a query can be built over: the connection of this layer, or the database
// reached through an alias (the old BDE path). Lets TQueryBdeDbExpress tell them apart.
class ObjetoConexao {
public:
    virtual ~ObjetoConexao() = default;
};

} // namespace db
