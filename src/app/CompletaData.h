#pragma once

#include "app/Prompts.h"
#include "base/Datas.h"

#include <string>
#include <string_view>

namespace app {

inline constexpr std::string_view MensagemPeriodoInvalido = "Período inválido.";

// Completes a partly typed day/month/year text with today's month and year, the way every date
// field of the console does on leaving it:
// - no year: a blank day leaves the text as it is; a day alone gets today's month and year, a
//   day and a month get today's year; day and month get a leading zero ("5" -> "05/mm/yyyy");
// - a year of three digits gets the first digit of today's year in front ("024" -> "2024");
// - blanks inside the year are dropped; when that leaves three digits ("2 24") the box
//   "Período inválido." is shown and the text comes back unchanged, so the conversion fails;
// - a year of one or two digits gets the century that puts it nearest to today (see
//   seculoMaisProximo).
// Anything else comes back as it is, for the conversion that follows to judge.
std::string CompletaData(std::string_view texto, base::Data hoje, Prompts& prompts);

// The four-digit year for a year typed with one or two digits: the one among today's year - 50
// to today's year + 49, so a date typed short lands as near to today as it can. In 2026, "76"
// is 1976 and "75" is 2075.
int seculoMaisProximo(int anoCurto, int anoAtual);

} // namespace app
