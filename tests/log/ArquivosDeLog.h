#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace logs::teste {

// Test files of the log: what the log tests write and read back.

// Pseudo-random bytes that do not compress, the same for the same size.
std::string conteudoDeTeste(std::size_t tamanho);

// The lines of a log file, each without its CR LF; fails the test on a line that lacks it.
std::vector<std::string> linhasDe(const std::filesystem::path& arquivo);

// Names of the entries of a folder, sorted.
std::vector<std::string> conteudoDaPasta(const std::filesystem::path& pasta);

} // namespace logs::teste
