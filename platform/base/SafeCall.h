#pragma once

#include <exception>
#include <string_view>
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

} // namespace Zorva
