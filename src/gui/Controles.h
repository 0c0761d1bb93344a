#pragma once

#include <QString>

#include <string_view>

class QLineEdit;
class QPushButton;
class QWidget;

namespace gui {

// A UTF-8 text of the program as Qt takes it.
QString qt(std::string_view texto);

// A button of a form: named as the form names it, and never pressed by Enter, which belongs to
// the key preview.
QPushButton* botao(const char* nome, const QString& legenda, QWidget* parent);

// An edit whose letters are always upper case, typed or pasted ("Upper case" of the ERP's edits).
void forcaMaiusculas(QLineEdit* campo);

} // namespace gui
