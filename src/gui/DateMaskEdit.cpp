#include "gui/DateMaskEdit.h"

namespace gui {

DateMaskEdit::DateMaskEdit(QWidget* parent) : QLineEdit(parent) {
    // Qt's "0" is an optional digit, as "9" is in the ERP's masks.
    setInputMask(QStringLiteral("00/00/0000;_"));
    setMaxLength(10);
}

std::string DateMaskEdit::texto() const {
    // Qt drops the missing places from text(); the shown text has them as the blank character.
    QString shown = displayText();
    shown.replace(QLatin1Char('_'), QLatin1Char(' '));
    return shown.toStdString();
}

void DateMaskEdit::setTexto(const std::string& texto) {
    setText(QString::fromStdString(texto));
}

} // namespace gui
