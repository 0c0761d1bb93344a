#pragma once

// A database file for one test on the loopback server that the test script starts: a copy of a
// model (closed) file in the server's folder, owned by the server's user, removed at the end.

#include "db/Connection.h"
#include "support/TestDatabase.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class BancoNoServidor {
public:
    // Without a test server (INTEGWEB_TEST_SERVER unset) nothing is copied: disponivel() is
    // false and the test skips.
    BancoNoServidor(const std::filesystem::path& modelo, const std::string& nome);
    ~BancoNoServidor();
    BancoNoServidor(const BancoNoServidor&) = delete;
    BancoNoServidor& operator=(const BancoNoServidor&) = delete;

    bool disponivel() const { return servidor_.available(); }
    // "host:path" and the credentials, as the ERP's clients and `integweb` attach.
    std::string local() const { return servidor_.location(arquivo_); }
    db::ConnectionParams params() const { return {local(), "SYSDBA", servidor_.password}; }
    std::unique_ptr<db::Connection> conecta() const;
    // `integweb` with the options that point it at this database, then the command's words.
    std::vector<std::string> comando(const std::string& programa,
                                     const std::vector<std::string>& palavras) const;

private:
    TestServer servidor_;
    std::filesystem::path arquivo_;
};

} // namespace testsupport
