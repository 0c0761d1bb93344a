#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace logs::teste {

// Entry name → content of every entry of a ZIP archive; fails the test when it cannot be read.
std::map<std::string, std::string> entradasDoZip(const std::filesystem::path& arquivoZip);

void criaZip(const std::filesystem::path& arquivoZip, const std::map<std::string, std::string>& entradas);

} // namespace logs::teste
