/*
 * Holds one process-wide short date pattern, "dd/mm/yyyy" until setShortDateFormat replaces it.
 */
#include "gui/ShortDateFormat.h"

namespace gui {
namespace {
std::string format = "dd/mm/yyyy";
} // namespace

const std::string& shortDateFormat() {
    return format;
}

void setShortDateFormat(std::string newFormat) {
    format = std::move(newFormat);
}

} // namespace gui
