#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// The whole content of a file; nullopt when it does not exist. Any other failure (no
// permission, a folder in its place) throws std::runtime_error with the system's reason.
std::optional<std::string> readFileIfExists(const std::filesystem::path& path);

// Replaces the file's content all at once: the new content goes to a temporary file in the
// same folder that is then renamed over the old one, so a failure leaves the old file as it
// was. An existing file keeps its permissions. Throws std::runtime_error with the system's
// reason.
void writeFileAtomically(const std::filesystem::path& path, std::string_view content);

} // namespace base
