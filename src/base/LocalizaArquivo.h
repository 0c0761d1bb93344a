#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace base {

// The regular file `nome` in `pasta`, its name compared without letter case: the start-up files
// were made on Windows, where "Caminho.ini" and "caminho.ini" are one file. An exact match wins;
// among several others the first in name order is taken. Nothing when there is no such file or
// the folder cannot be read.
std::optional<std::filesystem::path> LocalizaArquivo(const std::filesystem::path& pasta,
                                                     std::string_view nome);

} // namespace base
