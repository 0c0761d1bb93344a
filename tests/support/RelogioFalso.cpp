/*
 * Turns a civil date and time into a clock moment through the C library, reading it in this
 * machine's time zone.
 */
#include "support/RelogioFalso.h"

#include <ctime>

namespace testsupport {

std::chrono::system_clock::time_point horaLocal(int ano, int mes, int dia, int hora, int minuto,
                                                int segundo) {
    std::tm civil{};
    civil.tm_year = ano - 1900;
    civil.tm_mon = mes - 1;
    civil.tm_mday = dia;
    civil.tm_hour = hora;
    civil.tm_min = minuto;
    civil.tm_sec = segundo;
    // A value of -1 lets mktime decide whether summer time applies on that date, so the caller
    // never states it.
    civil.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&civil));
}

} // namespace testsupport
