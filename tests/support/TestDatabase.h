#pragma once

#include "db/Connection.h"
#include "support/TempDir.h"

#include <filesystem>
#include <memory>

namespace testsupport {

// A fresh database file for one test, in its own temporary folder, opened through the
// embedded engine. The demo kind is a copy of the demo ERP database (built once per
// machine and cached, since every test process needs it); the empty kind is a bare
// dialect-1 WIN1252 database for fixtures built from SQL.
class TestDatabase {
public:
    enum class Kind { Demo, Empty };
    explicit TestDatabase(Kind kind = Kind::Demo);

    const std::filesystem::path& path() const { return path_; }
    const TempDir& dir() const { return dir_; }
    db::ConnectionParams params() const { return {path_.string(), "SYSDBA", "masterkey"}; }
    // A new connection of its own, already open.
    std::unique_ptr<db::Connection> connect() const;

private:
    TempDir dir_;
    std::filesystem::path path_;
};

// The demo template, built on first use (guarded by a file lock across processes).
std::filesystem::path demoTemplate();

// The real server that the test script starts on loopback, if any:
// INTEGWEB_TEST_SERVER (e.g. "localhost/3050"), INTEGWEB_TEST_SERVER_PASSWORD and
// INTEGWEB_TEST_SERVER_DIR (a folder the server may open files in).
struct TestServer {
    std::string host;
    std::string password;
    std::filesystem::path dataDir;
    bool available() const { return !host.empty(); }
    std::string location(const std::filesystem::path& file) const { return host + ":" + file.string(); }
};
TestServer testServer();

} // namespace testsupport
