/*
 * Tests an idle watch that restarts its timer when certain user input reaches any widget and
 * leaves it alone for other events. The parameterized test reads the timer's remaining time, sends
 * one synthetic event, and reads it again. The other tests check the default state (active, one
 * second), that input never starts a stopped watch, how setTempoOcioso treats an equal versus a
 * new time, and that setOnOcioso's callback fires once per period until the callback itself stops
 * the watch.
 */
#include "gui/TTempoOcioso.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

using gui::TTempoOcioso;

// One minute in milliseconds, so the timer cannot fire during the few milliseconds a measurement
// takes, and only a restart can raise its remaining time.
constexpr std::uint32_t UmMinuto = 60000;

std::unique_ptr<QEvent> mouse(QEvent::Type tipo, Qt::MouseButton botao) {
    const QPointF p(10, 10);
    // A release leaves no button held and a plain move has none, so only presses and double-clicks
    // report their own button in the held set.
    const Qt::MouseButtons botoes = tipo == QEvent::MouseButtonRelease || tipo == QEvent::MouseMove
                                        ? Qt::NoButton
                                        : Qt::MouseButtons(botao);
    return std::make_unique<QMouseEvent>(tipo, p, p, p, botao, botoes, Qt::NoModifier);
}

std::unique_ptr<QEvent> roda() {
    const QPointF p(10, 10);
    // An angle delta of (0, 120) is one vertical wheel notch in Qt's eighths of a degree.
    return std::make_unique<QWheelEvent>(p, p, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                         Qt::NoScrollPhase, false);
}

std::unique_ptr<QEvent> tecla(QEvent::Type tipo, int codigo, const QString& texto = {}) {
    return std::make_unique<QKeyEvent>(tipo, codigo, Qt::NoModifier, texto);
}

// A composed character arrives as an input-method commit rather than as a key press, so it needs
// its own case.
std::unique_ptr<QEvent> caractereComposto() {
    auto e = std::make_unique<QInputMethodEvent>();
    e->setCommitString(QStringLiteral("é"));
    return e;
}

// The factory builds a fresh event for each run, and `reinicia` says whether that event must
// restart the watch.
struct Caso {
    const char* nome;
    std::function<std::unique_ptr<QEvent>()> evento;
    bool reinicia;
};

// Lets gtest print a case by its name in failure messages instead of dumping the struct's bytes.
void PrintTo(const Caso& caso, std::ostream* out) {
    *out << caso.nome;
}

class TTempoOciosoTest : public ::testing::TestWithParam<Caso> {};

// How long the watch has run since its last (re)start, measured across the event: it restarted
// exactly when more time is left after the event than before it.
TEST_P(TTempoOciosoTest, OnlyTheListedInputRestartsThePeriod) {
    // The event goes to a widget the watch is never told about, so the test passes only if the
    // watch sees input application-wide.
    QWidget alvo;
    TTempoOcioso ocioso;
    ocioso.setTempoOcioso(UmMinuto);
    ASSERT_TRUE(ocioso.timer().isActive());
    // Without this pause, a restart could not raise remainingTime measurably above the value read
    // before the event.
    QTest::qSleep(30);

    const int antes = ocioso.timer().remainingTime();
    ASSERT_LT(antes, static_cast<int>(UmMinuto));
    const auto evento = GetParam().evento();
    QCoreApplication::sendEvent(&alvo, evento.get());
    const int depois = ocioso.timer().remainingTime();

    // For example, with a 60000 ms interval and 30 ms slept, `antes` is about 59970. A restart
    // brings `depois` back to about 60000, which is greater than `antes`. An ignored event leaves
    // `depois` at 59970 or less.
    EXPECT_EQ(depois > antes, GetParam().reinicia) << "antes " << antes << ", depois " << depois;
    // Even an event that must not restart the period has to leave the timer running.
    EXPECT_TRUE(ocioso.timer().isActive());
}

// The expectations fix the exact split: left and right presses restart the watch, but middle
// presses, double-clicks and every release do not.
INSTANTIATE_TEST_SUITE_P(
    Eventos, TTempoOciosoTest,
    ::testing::Values(
        Caso{"MouseMove", [] { return mouse(QEvent::MouseMove, Qt::NoButton); }, true},
        Caso{"LeftPress", [] { return mouse(QEvent::MouseButtonPress, Qt::LeftButton); }, true},
        Caso{"RightPress", [] { return mouse(QEvent::MouseButtonPress, Qt::RightButton); }, true},
        Caso{"Wheel", roda, true},
        Caso{"KeyPress", [] { return tecla(QEvent::KeyPress, Qt::Key_A, QStringLiteral("a")); }, true},
        Caso{"KeyRelease", [] { return tecla(QEvent::KeyRelease, Qt::Key_A, QStringLiteral("a")); }, true},
        Caso{"FunctionKey", [] { return tecla(QEvent::KeyPress, Qt::Key_F10); }, true},
        Caso{"DeadKeyCharacter", caractereComposto, true},
        Caso{"LeftRelease", [] { return mouse(QEvent::MouseButtonRelease, Qt::LeftButton); }, false},
        Caso{"RightRelease", [] { return mouse(QEvent::MouseButtonRelease, Qt::RightButton); }, false},
        Caso{"MiddlePress", [] { return mouse(QEvent::MouseButtonPress, Qt::MiddleButton); }, false},
        Caso{"DoubleClick", [] { return mouse(QEvent::MouseButtonDblClick, Qt::LeftButton); }, false},
        Caso{"Paint", [] { return std::make_unique<QEvent>(QEvent::UpdateRequest); }, false},
        Caso{"FocusIn", [] { return std::make_unique<QFocusEvent>(QEvent::FocusIn); }, false}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

TEST(TTempoOcioso, StartsWatchingWithOneSecond) {
    TTempoOcioso ocioso;
    EXPECT_TRUE(ocioso.Active());
    EXPECT_EQ(ocioso.TempoOcioso(), 1000u);
    EXPECT_TRUE(ocioso.timer().isActive());
    EXPECT_EQ(ocioso.timer().interval(), 1000);
}

// A key press that restarts a running watch must not start a stopped one.
TEST(TTempoOcioso, InputWhileStoppedDoesNotStartTheWatch) {
    QWidget alvo;
    TTempoOcioso ocioso;
    ocioso.setActive(false);
    EXPECT_FALSE(ocioso.timer().isActive());
    const auto evento = tecla(QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
    QCoreApplication::sendEvent(&alvo, evento.get());
    EXPECT_FALSE(ocioso.timer().isActive());
}

TEST(TTempoOcioso, TheSameTimeChangesNothingAndAnotherRestartsARunningWatch) {
    TTempoOcioso ocioso;
    ocioso.setTempoOcioso(UmMinuto);
    QTest::qSleep(30);
    const int antes = ocioso.timer().remainingTime();
    ocioso.setTempoOcioso(UmMinuto);
    // Setting the same time must not restart the watch, so its remaining time can only have
    // shrunk.
    EXPECT_LE(ocioso.timer().remainingTime(), antes);

    ocioso.setTempoOcioso(2 * UmMinuto);
    EXPECT_TRUE(ocioso.timer().isActive());
    EXPECT_EQ(ocioso.timer().interval(), static_cast<int>(2 * UmMinuto));
    // A remaining time above one minute proves the timer restarted on the two-minute interval
    // rather than continuing the old one.
    EXPECT_GT(ocioso.timer().remainingTime(), static_cast<int>(UmMinuto));

    // A stopped watch takes the new time and stays stopped until activated.
    ocioso.setActive(false);
    ocioso.setTempoOcioso(3 * UmMinuto);
    EXPECT_FALSE(ocioso.timer().isActive());
    ocioso.setActive(true);
    EXPECT_EQ(ocioso.timer().interval(), static_cast<int>(3 * UmMinuto));
}

// The only test on a real clock: the event comes when nothing happens, and again until stopped.
TEST(TTempoOcioso, RaisesOnOciosoEachPeriodUntilStopped) {
    TTempoOcioso ocioso;
    int vezes = 0;
    // The callback receives the watch itself, and on its second call it stops the watch from
    // inside the callback.
    ocioso.setOnOcioso([&](TTempoOcioso& quem) {
        EXPECT_EQ(&quem, &ocioso);
        if (++vezes == 2)
            quem.setActive(false);
    });
    // A 20 ms period keeps this real-clock test short.
    ocioso.setTempoOcioso(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return vezes == 2; }, 5000));
    // Another 100 ms covers about five more periods, so a missing stop would show as a third call.
    QTest::qWait(100);
    EXPECT_EQ(vezes, 2);
    EXPECT_FALSE(ocioso.timer().isActive());
}

} // namespace
