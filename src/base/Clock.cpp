#include "base/Clock.h"

namespace base {
namespace {

struct SystemClock final : Clock {
    std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
};

} // namespace

const Clock& systemClock() {
    // Never destroyed, so objects torn down late at exit can still ask for the time.
    static const Clock* const clock = new SystemClock;
    return *clock;
}

std::tm localTime(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return local;
}

} // namespace base
