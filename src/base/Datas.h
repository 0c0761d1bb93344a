#pragma once

#include "base/Clock.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// A calendar day, as the date fields of the windows hold it.
using Data = std::chrono::year_month_day;

// Today in the machine's time zone.
Data hoje(const Clock& relogio);

// Reads "dd/mm/yyyy": day and month of one or two digits, a year of four, blanks allowed around
// each part (a masked field keeps a blank for every digit not typed). Nothing when the text is not
// a day of the calendar.
std::optional<Data> converteData(std::string_view texto);

// "dd/mm/yyyy", or with another separator ("dd.mm.yyyy" is what the server reads in dialect 1).
std::string formataData(Data data, char separador = '/');

} // namespace base
