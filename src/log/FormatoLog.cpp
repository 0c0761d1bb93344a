/*
 * Turns a broken-down local time into the daily file's name and into one formatted log line, so
 * the logger and anyone reading its files agree on one layout.
 */
#include "log/FormatoLog.h"

#include <fmt/format.h>

namespace logs {

std::chrono::year_month_day diaDe(const std::tm& hora) {
    using namespace std::chrono;
    // std::tm counts years from 1900 and months from 0, so tm_mon 0 becomes month 1 and tm_year is
    // raised by 1900.
    return year_month_day{year{hora.tm_year + 1900}, month{static_cast<unsigned>(hora.tm_mon + 1)},
                          day{static_cast<unsigned>(hora.tm_mday)}};
}

std::string diaCompacto(std::chrono::year_month_day dia) {
    return fmt::format("{:04}{:02}{:02}", static_cast<int>(dia.year()), static_cast<unsigned>(dia.month()),
                       static_cast<unsigned>(dia.day()));
}

std::filesystem::path nomeArquivoLog(const std::filesystem::path& pasta, std::string_view nomeLog,
                                     std::chrono::year_month_day dia) {
    return pasta / fmt::format("Log{}{}.txt", nomeLog, diaCompacto(dia));
}

std::string formataLinha(const std::tm& hora, std::uint32_t thread, NivelLog nivel,
                         std::string_view remetente, std::string_view mensagem) {
    // A longer class name is written whole rather than cut; no sender is a lone asterisk.
    const std::string campoRemetente =
        remetente.empty() ? std::string("*") : fmt::format("{:<32}", remetente);
    // Zero-padded fields give every line a prefix of fixed width; the thread id is 8 upper-case
    // hex digits, so 255 prints as 000000FF.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} {:08X} {} : [{}] {}\r\n", hora.tm_year + 1900,
                       hora.tm_mon + 1, hora.tm_mday, hora.tm_hour, hora.tm_min, hora.tm_sec, thread,
                       textoNivel(nivel), campoRemetente, mensagem);
}

} // namespace logs
