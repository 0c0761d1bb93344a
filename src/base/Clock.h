#pragma once

#include <chrono>
#include <ctime>

namespace base {

// Where "now" comes from, so code that stamps dates can be tested with a fixed time.
struct Clock {
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now() const = 0;
};

// The real clock; usable until the very end of the program, static destructors included.
const Clock& systemClock();

// Broken-down local time of the machine's time zone.
std::tm localTime(std::chrono::system_clock::time_point when);

} // namespace base
