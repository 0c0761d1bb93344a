/*
 * Function-local statics give each global a single instance, built on first use and kept for the
 * whole program.
 */
#include "app/LoginValues.h"

namespace app {

LoginValues& loginValues() {
    static LoginValues values;
    return values;
}

std::string& sistemaPrograma() {
    static std::string sistema;
    return sistema;
}

} // namespace app
