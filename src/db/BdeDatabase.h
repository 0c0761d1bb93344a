#pragma once

#include "db/Connection.h"

#include <filesystem>
#include <optional>
#include <string>

namespace db {

// The database reached through an alias, as the old BDE components did. Aliases live in
// "aliases.ini" beside the executable: one section per alias whose first line is
// "SERVER NAME=<location>". The alias names the ERP database the main connection already
// uses: it opens with the main connection's credentials (never a password held in the code),
// and without the file or the alias it is the main connection's database. The database name is
// what queries over it refer to.
class BdeDatabase : public ObjetoConexao {
public:
    BdeDatabase(std::string aliasName, std::string databaseName);

    const std::string& aliasName() const { return aliasName_; }
    const std::string& databaseName() const { return databaseName_; }

    // The main connection's parameters: whom every open attaches as, and where when the alias
    // file or the alias is missing.
    void setMainConnection(ConnectionParams main);

    // Finds the alias and attaches. Without the file or the alias: the main connection's
    // database, or, when none was given, a Portuguese text naming what is missing.
    void open();
    // After open: the alias was missing and the main connection's database was opened.
    bool openedMainDatabase() const { return openedMain_; }
    void close() { connection_.close(); }
    bool connected() const { return connection_.connected(); }
    Connection& connection() { return connection_; }

    static std::filesystem::path aliasFile();
    // The first parameter line of the alias section, or "" when the file or alias is missing.
    static std::string firstAliasLine(const std::string& aliasName);

private:
    std::string aliasName_;
    std::string databaseName_;
    std::optional<ConnectionParams> main_;
    bool openedMain_ = false;
    Connection connection_;
};

} // namespace db
