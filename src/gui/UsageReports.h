#pragma once

namespace gui {

// Sends every window-shown report to the usage analytics. Reports made before the login are
// dropped there (no branch yet), so each window shown after it sends one.
void installUsageReports();

} // namespace gui
