/*
 * Opens the database named by an alias in aliases.ini beside the executable. When the alias
 * section has no lines, it opens the main connection's database instead. Otherwise it attaches to
 * the alias's location with the main connection's credentials.
 */
#include "db/BdeDatabase.h"

#include "base/IniFile.h"
#include "base/Paths.h"
#include "base/Texto.h"
#include "db/Error.h"

#include <fmt/format.h>

namespace db {

BdeDatabase::BdeDatabase(std::string aliasName, std::string databaseName)
    : aliasName_(std::move(aliasName)), databaseName_(std::move(databaseName)) {}

void BdeDatabase::setMainConnection(ConnectionParams main) {
    main_ = std::move(main);
}

std::filesystem::path BdeDatabase::aliasFile() {
    return base::executableDir() / "aliases.ini";
}

std::string BdeDatabase::firstAliasLine(const std::string& aliasName) {
    const auto linhas = base::IniFile(aliasFile()).readSectionLines(aliasName);
    return linhas.empty() ? std::string{} : linhas.front();
}

void BdeDatabase::open() {
    if (connected())
        return;
    // Reset on every real open, so the flag describes only the latest one.
    openedMain_ = false;
    std::string line = firstAliasLine(aliasName_);
    if (line.empty()) {
        if (!main_)
            throw Error(
                fmt::format("Alias '{}' não encontrado no arquivo {}.", aliasName_, aliasFile().string()));
        connection_.open(*main_);
        openedMain_ = true;
        return;
    }
    auto eq = line.find('=');
    // Only the text after the first "=" is used; the key before it is never checked.
    std::string location = eq == std::string::npos ? std::string{} : base::apara(line.substr(eq + 1));
    if (location.empty())
        throw Error(
            fmt::format("O alias '{}' não informa o local do banco de dados (SERVER NAME).", aliasName_));
    // Without main parameters this falls back to SYSDBA with an empty password. Either way, the
    // database is then replaced by the alias location.
    ConnectionParams params = main_.value_or(ConnectionParams{location, "SYSDBA", ""});
    params.database = location;
    connection_.open(params);
}

} // namespace db
