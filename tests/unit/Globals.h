// SPDX-FileCopyrightText: 2026 Graph Components developers
// SPDX-License-Identifier: MIT

// Guards for what a test changes beyond itself: the graph's clock and fixed seed, the environment,
// the umask and the program's own globals. Each puts back what it found when it goes, so that a failed assertion, which ends
// the test early, leaves nothing changed for the tests after it.
#pragma once

#include "Unit2.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

// A clock that moves on one second at every reading: every build seeds differently.
inline std::time_t TickingClock()
{
    static std::time_t tick = 1'000'000'000;
    return ++tick;
}

// A global set through its setter, which returns the value before, for as long as the guard lives.
template <typename T, T (*Set)(T)>
class SetterGuard {
public:
    explicit SetterGuard(T value) : previous(Set(value)) {}
    ~SetterGuard() { Set(previous); }
    SetterGuard(const SetterGuard&) = delete;
    SetterGuard& operator=(const SetterGuard&) = delete;

private:
    T previous;
};

// Where the graph reads the time.
using ClockGuard = SetterGuard<TClock, SetClockForTests>;
// The seed every build takes; 0 for the clock's.
using SeedGuard = SetterGuard<unsigned, SetFixedSeed>;
// The process's umask.
using UmaskGuard = SetterGuard<mode_t, umask>;

// An environment variable set to value, for as long as the guard lives; unset where it was.
class EnvironmentGuard {
public:
    EnvironmentGuard(const char* name, const std::string& value) : name(name)
    {
        if (const char* found = std::getenv(name))
            previous = found;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentGuard()
    {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

// A variable, such as the global main window, set to value for as long as the guard lives.
template <typename T>
class ValueGuard {
public:
    ValueGuard(T& variable, T value) : variable(variable), previous(std::exchange(variable, value)) {}
    ~ValueGuard() { variable = previous; }
    ValueGuard(const ValueGuard&) = delete;
    ValueGuard& operator=(const ValueGuard&) = delete;

private:
    T& variable;
    T previous;
};
