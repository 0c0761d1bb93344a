#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace db {

// Every failure of the database layer. what() is the server's message as the server
// gives it (its lines joined with "\n", as isql prints them); translating it into user
// texts is the business of the layers above.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::vector<std::intptr_t> codes = {}, int sqlCode = 0)
        : std::runtime_error(message), codes_(std::move(codes)), sqlCode_(sqlCode) {}

    // The ISC error codes of the status vector, in order (empty for errors of this layer).
    const std::vector<std::intptr_t>& codes() const { return codes_; }
    bool hasCode(std::intptr_t code) const;
    // The statement met a row or table another connection holds: it waited its lock timeout
    // out, or was told at once (no wait), or the row changed under it.
    bool lockConflict() const;
    int sqlCode() const { return sqlCode_; }

private:
    std::vector<std::intptr_t> codes_;
    int sqlCode_;
};

// Work given up because another connection holds what it needs; nothing of it was kept.
class TabelaEmUso : public Error {
public:
    TabelaEmUso(const std::string& tabela, const Error& causa);
    const std::string& tabela() const { return tabela_; }

private:
    std::string tabela_;
};

// Runs work that writes rows of tabela; a lock conflict comes out as TabelaEmUso.
template <class Trabalho>
decltype(auto) emUso(const std::string& tabela, Trabalho&& trabalho) {
    try {
        return trabalho();
    } catch (const TabelaEmUso&) {
        throw;
    } catch (const Error& e) {
        if (e.lockConflict())
            throw TabelaEmUso(tabela, e);
        throw;
    }
}

} // namespace db
