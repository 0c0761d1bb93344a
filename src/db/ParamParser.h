#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace db {

// A statement with its named parameters (":NAME") replaced by "?" markers.
struct ParsedStatement {
    std::string text;
    std::vector<std::string> names; // one per marker, upper case; a name may repeat
};

// Finds ":NAME" outside string literals ('…' and "…", the latter being strings in
// dialect 1) and outside comments. Names are case-insensitive.
ParsedStatement parseNamedParams(std::string_view sql);

} // namespace db
