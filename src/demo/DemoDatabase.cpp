/*
 * Serves the embedded schema and seed scripts and builds a fresh demo database from them, refusing
 * any path that already exists so no file is overwritten.
 */
#include "demo/DemoDatabase.h"

#include "db/Error.h"
#include "db/ScriptRunner.h"

#include <fmt/format.h>

namespace demo {

namespace generated {
extern const char* const schema;
extern const char* const seed;
} // namespace generated

std::string_view schemaSql() {
    return generated::schema;
}
std::string_view seedSql() {
    return generated::seed;
}

void createDemoDatabase(const std::filesystem::path& path, bool forcedWrites, const std::string& user) {
    if (std::filesystem::exists(path))
        throw db::Error(
            fmt::format("O arquivo {} já existe; o banco de demonstração não foi criado.", path.string()));
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    db::Connection connection;
    connection.createDatabase(db::ConnectionParams{path.string(), user, {}}, db::CreateOptions{forcedWrites});
    try {
        db::runScript(connection, schemaSql());
        db::runScript(connection, seedSql());
    } catch (...) {
        // Leave no half-built database behind.
        try {
            // A failing script first tries to drop the database. If that fails too, the connection
            // is closed and the file deleted, and the script's error is rethrown either way.
            connection.dropDatabase();
        } catch (...) {
            connection.close();
            std::filesystem::remove(path);
        }
        throw;
    }
    connection.close();
}

} // namespace demo
