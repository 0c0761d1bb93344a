/*
 * Implements the program's prompts with Qt dialogs: messages, yes/no questions and file choice.
 * Each dialog is parented to the active window, and each is skipped once termination has been
 * requested. Texts pass from UTF-8 through displayText, which turns every line-break form into
 * "\n". File filters are converted from the pipe-separated form to Qt's.
 */
#include "gui/QtPrompts.h"
#include "gui/TerminationSignals.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace gui {
namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon qtIcon(app::Icon icon) {
    switch (icon) {
    case app::Icon::Information:
        return QMessageBox::Information;
    case app::Icon::Warning:
        return QMessageBox::Warning;
    case app::Icon::Error:
        return QMessageBox::Critical;
    case app::Icon::Question:
        return QMessageBox::Question;
    case app::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

int showBox(app::Icon icon, std::string_view title, std::string_view text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(qtIcon(icon), qt(title), displayText(text), buttons, QApplication::activeWindow());
    // Plain text, so a message containing "<" is never read as markup.
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

} // namespace

QString displayText(std::string_view text) {
    QString s = qt(text);
    // CRLF is replaced first, so it becomes one break rather than two; lone CRs follow.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

QString qtFileFilter(std::string_view filter) {
    const QStringList parts = qt(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs of description and pattern: "Text|*.txt;*.csv" becomes "Text (*.txt
    // *.csv)", and an unpaired trailing part is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(
            parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return filters.join(QStringLiteral(";;"));
}

void QtPrompts::message(app::Icon icon, std::string_view title, std::string_view text) {
    if (TerminationSignals::requested())
        return; // the console is ending: nobody is there to answer
    showBox(icon, title, text, QMessageBox::Ok);
}

bool QtPrompts::question(app::Icon icon, std::string_view title, std::string_view text) {
    // A question that nobody can answer counts as No.
    if (TerminationSignals::requested())
        return false;
    return showBox(icon, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> QtPrompts::openFile(std::string_view title, std::string_view filter) {
    if (TerminationSignals::requested())
        return std::nullopt;
    const QString file = QFileDialog::getOpenFileName(QApplication::activeWindow(), qt(title), QString(),
                                                      qtFileFilter(filter));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return std::nullopt;
    return file.toStdString();
}

} // namespace gui
