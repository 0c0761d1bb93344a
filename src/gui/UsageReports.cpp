/*
 * Installs one receiver that passes each shown window's caption on to the usage analytics.
 */
#include "gui/UsageReports.h"

#include "analytics/TThreadDataAnalyticsRest.h"
#include "app/WindowShownReport.h"

namespace gui {

void installUsageReports() {
    app::setWindowShownReceiver(
        [](const std::string& caption) { analytics::TThreadDataAnalyticsRest::EnviaRotina(caption); });
}

} // namespace gui
