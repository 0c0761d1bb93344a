#pragma once

#include "base/Clock.h"

#include <atomic>
#include <chrono>

namespace testsupport {

// The moment of a wall-clock time of this machine, whatever its time zone.
std::chrono::system_clock::time_point horaLocal(int ano, int mes, int dia, int hora, int minuto, int segundo);

// A clock the test moves by hand; safe to read from any thread.
class RelogioFalso final : public base::Clock {
public:
    explicit RelogioFalso(std::chrono::system_clock::time_point agora) : agora_(agora.time_since_epoch()) {}

    void ajusta(std::chrono::system_clock::time_point agora) { agora_ = agora.time_since_epoch(); }
    std::chrono::system_clock::time_point now() const override {
        return std::chrono::system_clock::time_point(agora_.load());
    }

private:
    std::atomic<std::chrono::system_clock::duration> agora_;
};

} // namespace testsupport
