/*
 * Reads the system host name into a zeroed buffer whose last byte gethostname never receives, so
 * the name stays terminated, then cuts it to 15 bytes.
 */
#include "base/HostName.h"

#include <climits>

#include <unistd.h>

namespace base {

std::string computerName() {
    constexpr std::size_t MaxLength = 15;
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    std::string result(name);
    if (result.size() > MaxLength)
        result.resize(MaxLength);
    return result;
}

} // namespace base
