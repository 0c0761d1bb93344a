#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace gui {

// Ctrl-C, SIGTERM and SIGHUP end the console the way closing its main window does. Left alone
// they would not: the embedded database engine installs its own handlers and the program keeps
// running. So the signals are blocked in every thread from the start of main and read here, on
// the interface thread, instead.
class TerminationSignals : public QObject {
public:
    // Blocks the signals in the calling thread and in every thread it starts afterwards; call
    // first thing in main, before anything starts a thread.
    static void block();

    // Watches the blocked signals; `action` runs on the interface thread when one arrives.
    explicit TerminationSignals(std::function<void()> action, QObject* parent = nullptr);
    ~TerminationSignals() override;

    // True once a signal has arrived: the prompt service then shows nothing more.
    static bool requested();

    // What a signal does to the console: every modal loop ends (the set-up window, the boxes,
    // the command windows) and so does the application's own, whether or not it has started.
    static void endEverything();

private:
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> action_;
};

} // namespace gui
