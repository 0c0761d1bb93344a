#include "gui/TerminationSignals.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>

#include <atomic>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace gui {
namespace {

std::atomic<bool> signalled{false};

sigset_t terminationSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

void TerminationSignals::block() {
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignals::TerminationSignals(std::function<void()> action, QObject* parent)
    : QObject(parent), action_(std::move(action)) {
    const sigset_t set = terminationSet();
    fd_ = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd_ < 0)
        return; // the signals then simply stay pending; nothing else depends on them
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        signalfd_siginfo info;
        while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
        signalled = true;
        if (action_)
            action_();
    });
}

bool TerminationSignals::requested() {
    return signalled;
}

void TerminationSignals::endEverything() {
    signalled = true;
    // quit() alone does nothing before the application's loop runs (the set-up window is
    // shown before it), and a modal dialog's loop is its own: each window is ended in turn.
    for (QWidget* janela : QApplication::topLevelWidgets()) {
        if (!janela->isVisible())
            continue;
        if (auto* dialogo = qobject_cast<QDialog*>(janela))
            dialogo->reject();
        else
            janela->close();
    }
    QCoreApplication::exit(0);
}

TerminationSignals::~TerminationSignals() {
    delete notifier_;
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace gui
