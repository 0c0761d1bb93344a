#pragma once

#include <functional>

class QWidget;

namespace gui {

class KeyPreview;

// A field's exit check that runs only when the field was left with Enter: Tab, a click or code
// moving the focus check nothing. The check runs just after the focus has moved, so it may show
// a box and put the focus back into the field.
void aoSairComEnter(QWidget* campo, const KeyPreview& preview, std::function<void()> verificacao);

} // namespace gui
