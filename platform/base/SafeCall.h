#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Zorva {

// Logs an exception that escaped a callback, naming where it happened.
void ReportEscapedException(std::string_view where, std::exception_ptr error);

// Runs fn; an exception it throws is logged once and goes no further, so a faulty listener,
// component or platform service never reaches the frame loop. Returns false when it threw.
template <class Fn>
bool SafeCall(std::string_view where, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        ReportEscapedException(where, std::current_exception());
        return false;
    }
}

// The same, with the place named by describe(), which runs only when fn throws: for calls made
// often enough that building their description every time would cost more than the call.
template <class Describe, class Fn>
requires std::is_invocable_r_v<std::string, Describe&>
bool SafeCall(Describe&& describe, Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        ReportEscapedException(describe(), std::current_exception());
        return false;
    }
}

} // namespace Zorva
