#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// Beyond this a settings file is not one: refused before it is read.
inline constexpr std::size_t MaxSettingsFileSize = 1024 * 1024;

// The whole content of a regular file; nullopt when it does not exist. Anything else in its
// place (a folder, a device, a FIFO, which would never end or never start), a file larger than
// `maxSize` and any other failure (no permission) throw std::runtime_error with the reason, at
// once.
std::optional<std::string> readFileIfExists(const std::filesystem::path& path,
                                            std::size_t maxSize = MaxSettingsFileSize);

// Who may read a file the program writes. Comum: a new file gets the umask's mode and an
// existing one keeps its own. Privada, for files holding credentials: the owner alone (0600),
// and an existing file keeps no more than its owner's read and write bits of what it had.
enum class Permissao { Comum, Privada };

// Replaces the file's content all at once: the new content goes to a temporary file in the
// same folder that is then renamed over the old one, so a failure leaves the old file as it
// was. Modes as `permissao` says. Throws std::runtime_error with the system's reason.
void writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         Permissao permissao = Permissao::Comum);

} // namespace base
