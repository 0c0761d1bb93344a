#pragma once

#include "app/TMessageUtil.h"

class QWidget;

namespace gui {

// The focus step for a widget: it gets the focus only when it is visible and enabled and takes
// focus at all.
app::TMessageUtil::Controle focoEm(QWidget* controle);

} // namespace gui
