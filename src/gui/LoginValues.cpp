/*
 * Function-local statics give a single, lazily created instance of each value for the whole
 * program.
 */
#include "gui/LoginValues.h"

namespace gui {

LoginValues& loginValues() {
    static LoginValues values;
    return values;
}

std::string& sistemaPrograma() {
    static std::string sistema;
    return sistema;
}

} // namespace gui
