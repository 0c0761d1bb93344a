#include "db/BdeDatabase.h"

#include "base/Paths.h"
#include "base/Win1252.h"
#include "db/Error.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>

namespace db {
namespace {

std::string trim(std::string s) {
    auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.back()))
        s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && blank(s[i]))
        ++i;
    return s.substr(i);
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

} // namespace

BdeDatabase::BdeDatabase(std::string aliasName, std::string databaseName)
    : aliasName_(std::move(aliasName)), databaseName_(std::move(databaseName)) {}

void BdeDatabase::setCredentials(std::string user, std::string password) {
    user_ = std::move(user);
    password_ = std::move(password);
}

std::filesystem::path BdeDatabase::aliasFile() {
    return base::executableDir() / "aliases.ini";
}

std::string BdeDatabase::firstAliasLine(const std::string& aliasName) {
    std::ifstream in(aliasFile(), std::ios::binary);
    if (!in)
        return {};
    const std::string wanted = upper(aliasName);
    bool inside = false;
    std::string line;
    while (std::getline(in, line)) {
        std::string t = trim(line);
        if (t.empty() || t[0] == ';')
            continue;
        if (t.front() == '[' && t.back() == ']') {
            if (inside)
                return {};
            inside = upper(trim(t.substr(1, t.size() - 2))) == wanted;
            continue;
        }
        if (inside)
            return base::win1252ToUtf8(t);
    }
    return {};
}

void BdeDatabase::open() {
    if (connected())
        return;
    std::string line = firstAliasLine(aliasName_);
    if (line.empty())
        throw Error(
            fmt::format("Alias '{}' não encontrado no arquivo {}.", aliasName_, aliasFile().string()));
    auto eq = line.find('=');
    std::string location = eq == std::string::npos ? std::string{} : trim(line.substr(eq + 1));
    if (location.empty())
        throw Error(
            fmt::format("O alias '{}' não informa o local do banco de dados (SERVER NAME).", aliasName_));
    connection_.open(ConnectionParams{location, user_, password_});
}

} // namespace db
