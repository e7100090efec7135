/*
 * Turns a caught exception into one error line by rethrowing it to reach its message; what does
 * not derive from std::exception logs as unknown.
 */
#include "platform/base/SafeCall.h"

#include "platform/base/Log.h"

#include <stdexcept>
#include <string>

namespace Zorva {

void ReportEscapedException(std::string_view where, std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error(std::string(where) + " failed: " + what);
}

} // namespace Zorva
