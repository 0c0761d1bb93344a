#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace gui {

// Raises OnOcioso when the program has seen no keyboard or mouse input for TempoOcioso
// milliseconds. It watches every event the application delivers; only a mouse move, a left or
// right button press, the wheel and any key restart the period (button releases, the middle
// button and double clicks do not). The event itself always goes on unchanged.
class TTempoOcioso : public QObject {
public:
    static constexpr std::uint32_t TempoPadrao = 1000;

    // Watching, with TempoPadrao.
    explicit TTempoOcioso(QObject* owner = nullptr);
    ~TTempoOcioso() override;

    bool Active() const { return active_; }
    // Starts (true) or stops the watch, with the current TempoOcioso as its interval.
    void setActive(bool active);

    std::uint32_t TempoOcioso() const { return tempoOcioso_; }
    // A different value takes effect at once: a running watch starts over with it. The same
    // value changes nothing.
    void setTempoOcioso(std::uint32_t milissegundos);

    // Called with the component each time the period elapses, until the watch is stopped.
    void setOnOcioso(std::function<void(TTempoOcioso&)> handler) { onOcioso_ = std::move(handler); }

    // The watch's timer: running exactly while the watch is active.
    const QTimer& timer() const { return timer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool reiniciaCom(const QEvent& event);
    void elapsed();

    QTimer timer_;
    bool active_ = true;
    std::uint32_t tempoOcioso_ = TempoPadrao;
    std::function<void(TTempoOcioso&)> onOcioso_;
};

} // namespace gui
