/*
 * Keeps the short date format in one variable that the setter replaces and the getter returns by
 * reference.
 */
#include "app/ShortDateFormat.h"

namespace app {
namespace {
std::string format = "dd/mm/yyyy";
} // namespace

const std::string& shortDateFormat() {
    return format;
}

void setShortDateFormat(std::string newFormat) {
    format = std::move(newFormat);
}

} // namespace app
