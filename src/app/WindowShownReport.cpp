/*
 * Forwards each shown window's caption to the single installed receiver; with none installed the
 * report is dropped.
 */
#include "app/WindowShownReport.h"

namespace app {
namespace {
WindowShownReceiver receiver;
} // namespace

void setWindowShownReceiver(WindowShownReceiver newReceiver) {
    receiver = std::move(newReceiver);
}

void reportWindowShown(const std::string& caption) {
    if (receiver)
        receiver(caption);
}

} // namespace app
