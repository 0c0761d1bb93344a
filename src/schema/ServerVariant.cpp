/*
 * Builds the statements that move an existing field to another domain or set or clear its NOT NULL
 * flag, choosing the form by server variant. Firebird 3 gets ALTER TABLE DDL with the names as
 * given, while 2.x gets an UPDATE of RDB$RELATION_FIELDS with the names written as upper-case
 * quoted literals.
 */
#include "schema/ServerVariant.h"

#include "db/Connection.h"
#include "schema/TextoSql.h"

namespace schema {
namespace {

// Values written into the 2.x statements: upper case, single-quoted.
std::string literal(const std::string& name) {
    return db::quote(maiusculas(name));
}

} // namespace

ServerVariant serverVariantFor(int engineMajorVersion) {
    // Any major version below 3 is treated as 2.x: 2 gives Firebird2, and so do 1 and 0; 3, 4 and
    // higher give Firebird3.
    return engineMajorVersion < 3 ? ServerVariant::Firebird2 : ServerVariant::Firebird3;
}

std::string domainSwitchSql(ServerVariant variant, const std::string& table, const std::string& field,
                            const std::string& domain) {
    if (variant == ServerVariant::Firebird3)
        return "ALTER TABLE " + table + " ALTER " + field + " TYPE " + domain;
    return " Update RDB$RELATION_FIELDS                 Set RDB$FIELD_SOURCE = " + literal(domain) +
           " Where RDB$FIELD_NAME = " + literal(field) + "   And RDB$RELATION_NAME = " + literal(table);
}

std::string nullFlagSql(ServerVariant variant, const std::string& table, const std::string& field,
                        bool notNull) {
    if (variant == ServerVariant::Firebird3)
        return "ALTER TABLE " + table + " ALTER " + field + (notNull ? " SET NOT NULL" : " DROP NOT NULL");
    // Clearing writes NULL rather than 0, because the campoNaoNulo probe reads any non-null
    // RDB$NULL_FLAG as NOT NULL.
    return std::string(" UPDATE RDB$RELATION_FIELDS      ") +
           (notNull ? "SET RDB$NULL_FLAG = 1      " : "SET RDB$NULL_FLAG = NULL   ") +
           "WHERE RDB$FIELD_NAME =     " + literal(field) + "    AND RDB$RELATION_NAME =  " + literal(table);
}

} // namespace schema
