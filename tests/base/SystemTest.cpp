/*
 * Checks the platform helpers directly against the operating system: the computer name against
 * uname, the system clock against std::chrono::system_clock, and localTime under a fixed TZ.
 */
#include "base/Clock.h"
#include "base/HostName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/utsname.h>

namespace {

TEST(HostName, IsTheNodeNameCutTo15Characters) {
    utsname system{};
    ASSERT_EQ(::uname(&system), 0);
    const std::string full = system.nodename;
    const std::string name = base::computerName();
    // substr(0, 15) also covers node names shorter than 15 characters, where the whole name is
    // expected.
    EXPECT_EQ(name, full.substr(0, 15));
}

TEST(Clock, SystemClockFollowsTheSystemTime) {
    const auto before = std::chrono::system_clock::now();
    const auto now = base::systemClock().now();
    const auto after = std::chrono::system_clock::now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    // Both calls must return the same object, so systemClock() hands out one shared instance.
    EXPECT_EQ(&base::systemClock(), &base::systemClock());
}

// A time zone three hours behind UTC without daylight saving, given as a POSIX rule.
class InTimeZone : public testing::Test {
protected:
    // Any existing TZ is saved so TearDown can restore it. tzset makes the C library reread the
    // variable, before and after the change.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
        ::setenv("TZ", "BRT3", 1);
        ::tzset();
    }
    void TearDown() override {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(InTimeZone, LocalTimeUsesTheMachineZone) {
    // 2024-07-29 02:30:00 UTC
    const auto when = std::chrono::system_clock::from_time_t(1722220200);
    const std::tm local = base::localTime(when);
    EXPECT_EQ(local.tm_year + 1900, 2024);
    EXPECT_EQ(local.tm_mon + 1, 7);
    // 02:30 UTC on 29 July minus three hours falls on the previous day, 28 July at 23:30.
    EXPECT_EQ(local.tm_mday, 28);
    EXPECT_EQ(local.tm_hour, 23);
    EXPECT_EQ(local.tm_min, 30);
}

} // namespace
