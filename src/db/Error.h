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
    int sqlCode() const { return sqlCode_; }

private:
    std::vector<std::intptr_t> codes_;
    int sqlCode_;
};

} // namespace db
