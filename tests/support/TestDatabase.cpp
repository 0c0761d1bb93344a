/*
 * Gives each test its own database file. The demo kind copies a template that demoTemplate builds
 * once and caches under the system temporary folder, with an exclusive file lock making processes
 * take turns. The empty kind creates a bare database. testServer reads from the environment where
 * an external server is, leaving empty fields when a variable is unset.
 */
#include "support/TestDatabase.h"

#include "demo/DemoDatabase.h"

#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

namespace testsupport {
namespace {

// Holds an exclusive lock on a file for its lifetime.
class FileLock {
public:
    // If the open fails, fd_ stays negative and no lock is held; otherwise flock blocks until any
    // other holder releases the lock.
    explicit FileLock(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_CREAT | O_RDWR, 0666)) {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~FileLock() {
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_UN);
            ::close(fd_);
        }
    }

private:
    int fd_;
};

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace

std::filesystem::path demoTemplate() {
    // Keyed by the SQL's content, so a changed schema builds a new template.
    auto key = std::hash<std::string_view>{}(demo::schemaSql()) ^
               (std::hash<std::string_view>{}(demo::seedSql()) << 1);
    auto dir = std::filesystem::temp_directory_path() / "integweb-templates";
    std::filesystem::create_directories(dir);
    auto file = dir / ("demo-" + std::to_string(key) + ".fdb");
    // The lock is taken before the existence check, so only one process builds a missing template
    // while the others wait and then find it ready.
    FileLock lock(dir / "lock");
    if (!std::filesystem::exists(file)) {
        // Building under a per-process name and then renaming means the final name never points to
        // a half-built file. A leftover from an earlier build with the same pid is removed first.
        auto partial = dir / ("building-" + std::to_string(::getpid()) + ".fdb");
        std::filesystem::remove(partial);
        demo::createDemoDatabase(partial, false);
        std::filesystem::rename(partial, file);
    }
    return file;
}

TestDatabase::TestDatabase(Kind kind) : dir_("integweb-db"), path_(dir_.path() / "test.fdb") {
    if (kind == Kind::Demo) {
        // Each test gets its own copy, so its changes never reach the cached template.
        std::filesystem::copy_file(demoTemplate(), path_);
    } else {
        db::Connection c;
        c.createDatabase({path_.string(), "SYSDBA", {}}, db::CreateOptions{false});
        c.close();
    }
}

std::unique_ptr<db::Connection> TestDatabase::connect() const {
    auto c = std::make_unique<db::Connection>(params());
    c->open();
    return c;
}

TestServer testServer() {
    TestServer s;
    s.host = env("INTEGWEB_TEST_SERVER");
    s.password = env("INTEGWEB_TEST_SERVER_PASSWORD");
    s.dataDir = env("INTEGWEB_TEST_SERVER_DIR");
    return s;
}

} // namespace testsupport
