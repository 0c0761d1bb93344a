#pragma once

#include <QLineEdit>

#include <string>

namespace gui {

// The date field of the ERP's windows, mask "!99/99/9999;1;_": two digits, "/", two digits, "/",
// four digits, with "_" shown where a digit is missing. Its text keeps the slashes and has a
// blank for every missing digit, so an empty field reads "  /  /    " — the date checks of the
// windows compare against exactly that.
class DateMaskEdit : public QLineEdit {
public:
    static constexpr std::string_view Mascara = "!99/99/9999;1;_";
    static constexpr std::string_view TextoVazio = "  /  /    ";

    explicit DateMaskEdit(QWidget* parent = nullptr);

    std::string texto() const;
    // Digits fill the places in order; a blank leaves its place empty.
    void setTexto(const std::string& texto);
};

} // namespace gui
