#pragma once

#include "db/Connection.h"

#include <filesystem>
#include <string_view>

namespace demo {

// The demo ERP database: the ERP's domains, tables, triggers and procedures with seed
// data, as the console expects to find them before it installs the integration.
std::string_view schemaSql();
std::string_view seedSql();

// Creates the database file at `path` (which must not exist) and fills it.
// Forced writes stay on unless asked otherwise (test copies don't need them).
void createDemoDatabase(const std::filesystem::path& path, bool forcedWrites = true,
                        const std::string& user = "SYSDBA");

} // namespace demo
