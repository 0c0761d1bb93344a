/*
 * Returns the folder set by overrideExecutableDir if there is one, otherwise the folder of the
 * /proc/self/exe link, or the current folder when that link cannot be read; a mutex guards the
 * override.
 */
#include "base/Paths.h"

#include <mutex>

namespace base {
namespace {
std::mutex overrideMutex;
std::filesystem::path overridden;
} // namespace

std::filesystem::path executableDir() {
    {
        std::lock_guard lock(overrideMutex);
        if (!overridden.empty())
            return overridden;
    }
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path();
    return exe.parent_path();
}

void overrideExecutableDir(const std::filesystem::path& dir) {
    std::lock_guard lock(overrideMutex);
    overridden = dir;
}

} // namespace base
