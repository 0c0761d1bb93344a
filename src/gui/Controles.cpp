/*
 * Small helpers for building form controls: UTF-8 conversion, named buttons, and an edit whose
 * letters are forced to upper case.
 */
#include "gui/Controles.h"

#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace gui {
namespace {

class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place and always accepts, so typed and pasted letters alike end up
    // upper case and are never refused.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

QString qt(std::string_view texto) {
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

QPushButton* botao(const char* nome, const QString& legenda, QWidget* parent) {
    auto* b = new QPushButton(legenda, parent);
    b->setObjectName(QString::fromLatin1(nome));
    // With autoDefault on, a focused button becomes the dialog's default and Enter would press it.
    b->setAutoDefault(false);
    return b;
}

void forcaMaiusculas(QLineEdit* campo) {
    campo->setValidator(new Maiusculas(campo));
}

} // namespace gui
