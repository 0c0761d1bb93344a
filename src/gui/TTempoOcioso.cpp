#include "gui/TTempoOcioso.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>
#include <limits>

namespace gui {
namespace {

int intervalo(std::uint32_t milissegundos) {
    // QTimer takes an int; an idle time beyond ~24 days is as good as never.
    return static_cast<int>(std::min<std::uint32_t>(milissegundos, std::numeric_limits<int>::max()));
}

} // namespace

TTempoOcioso::TTempoOcioso(QObject* owner) : QObject(owner) {
    // Minutes of idle time need no precision, but a coarse timer would round the remaining time
    // the watch reports.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { elapsed(); });
    setActive(true);
    if (QCoreApplication* aplicacao = QCoreApplication::instance())
        aplicacao->installEventFilter(this);
}

TTempoOcioso::~TTempoOcioso() {
    timer_.stop();
}

void TTempoOcioso::setActive(bool active) {
    active_ = active;
    timer_.setInterval(intervalo(tempoOcioso_));
    if (active)
        timer_.start();
    else
        timer_.stop();
}

void TTempoOcioso::setTempoOcioso(std::uint32_t milissegundos) {
    if (milissegundos == tempoOcioso_)
        return;
    tempoOcioso_ = milissegundos;
    setActive(timer_.isActive());
}

bool TTempoOcioso::reiniciaCom(const QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: // a key press, seen before the shortcuts
    case QEvent::InputMethod:      // a composed character (dead keys)
    case QEvent::MouseMove:
    case QEvent::Wheel:
        return true;
    case QEvent::MouseButtonPress: {
        const Qt::MouseButton botao = static_cast<const QMouseEvent&>(event).button();
        return botao == Qt::LeftButton || botao == Qt::RightButton;
    }
    default:
        return false;
    }
}

bool TTempoOcioso::eventFilter(QObject* watched, QEvent* event) {
    if (reiniciaCom(*event)) {
        timer_.stop();
        if (active_)
            timer_.start();
    }
    return QObject::eventFilter(watched, event);
}

void TTempoOcioso::elapsed() {
    if (onOcioso_)
        onOcioso_(*this);
}

} // namespace gui
