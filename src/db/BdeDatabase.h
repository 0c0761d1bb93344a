#pragma once

#include "db/Connection.h"

#include <filesystem>
#include <string>

namespace db {

// The database reached through an alias, as the old BDE components did. Aliases live in
// "aliases.ini" beside the executable: one section per alias whose first line is
// "SERVER NAME=<location>". The database name is what queries over it refer to.
class BdeDatabase : public ObjetoConexao {
public:
    BdeDatabase(std::string aliasName, std::string databaseName);

    const std::string& aliasName() const { return aliasName_; }
    const std::string& databaseName() const { return databaseName_; }

    // "USER NAME" and "PASSWORD" of the component.
    void setCredentials(std::string user, std::string password);

    // Finds the alias and attaches; fails with a Portuguese text when the alias file or
    // the alias is missing.
    void open();
    void close() { connection_.close(); }
    bool connected() const { return connection_.connected(); }
    Connection& connection() { return connection_; }

    static std::filesystem::path aliasFile();
    // The first parameter line of the alias section, or "" when the file or alias is missing.
    static std::string firstAliasLine(const std::string& aliasName);

private:
    std::string aliasName_;
    std::string databaseName_;
    std::string user_ = "SYSDBA";
    std::string password_;
    Connection connection_;
};

} // namespace db
