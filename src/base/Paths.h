#pragma once

#include <filesystem>

namespace base {

// Folder of the running executable (from /proc/self/exe). Files the console keeps
// "beside the executable" — caminho.ini, aliases.ini, the log folder — live here.
std::filesystem::path executableDir();

// Lets tests and tools point "beside the executable" somewhere else. An empty path
// restores the real folder.
void overrideExecutableDir(const std::filesystem::path& dir);

} // namespace base
