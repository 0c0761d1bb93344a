#pragma once

#include "log/NivelLog.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

// Name of the daily file and layout of one line: everything a reader of the log relies on.
namespace logs {

std::chrono::year_month_day diaDe(const std::tm& hora);

// "yyyymmdd", the day as it appears in the file name.
std::string diaCompacto(std::chrono::year_month_day dia);

// <pasta>/Log<nomeLog><yyyymmdd>.txt
std::filesystem::path nomeArquivoLog(const std::filesystem::path& pasta, std::string_view nomeLog,
                                     std::chrono::year_month_day dia);

// "yyyy-mm-dd hh:nn:ss TTTTTTTT NIVEL : [remetente padded to 32] mensagem" ending in CR LF.
// An empty sender is written as a lone "*", unpadded.
std::string formataLinha(const std::tm& hora, std::uint32_t thread, NivelLog nivel,
                         std::string_view remetente, std::string_view mensagem);

} // namespace logs
