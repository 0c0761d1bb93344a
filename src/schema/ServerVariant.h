#pragma once

#include <string>

namespace schema {

// Which statements reach the server. Firebird 2.x takes direct updates of the system
// tables; Firebird 3 refuses them, so from 3 on the same effects go through DDL.
enum class ServerVariant { Firebird2, Firebird3 };

ServerVariant serverVariantFor(int engineMajorVersion);

// Declares an existing field on another domain. The data of the field is kept.
std::string domainSwitchSql(ServerVariant variant, const std::string& table, const std::string& field,
                            const std::string& domain);

// Sets (notNull) or clears the NOT NULL flag of an existing field.
std::string nullFlagSql(ServerVariant variant, const std::string& table, const std::string& field,
                        bool notNull);

} // namespace schema
