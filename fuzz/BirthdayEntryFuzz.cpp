// The birthday entry: any three typed texts and any "now" give either one of the fixed messages or a
// date that is a real day from 1901 to now whose month, day and year are the numbers typed; the
// orbit count, the days to the next birthday and the Earth's angle stay finite and in range.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "membership/BirthdayDate.h"

#include <cmath>
#include <set>
#include <string>

using namespace Zorva;
using Zorva::Fuzz::FuzzInput;
using Zorva::Fuzz::Printable;

namespace {

const std::set<std::string> Messages = {"Please make sure all entries are numbers.",
                                        "Month is not valid.",
                                        "Day is not valid.",
                                        "Year is not valid.",
                                        "That date is not valid.",
                                        "You have not been born yet. Are you a time traveler?!"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int year = 1901 + static_cast<int>(in.Byte()) % 300;
    const DateTime now =
        DateTime(year, 1, 1).AddDays(in.Byte() + 256 * (in.Byte() % 2)).AddMinutes(in.Byte() * 6);
    const std::string month(in.Text(8)), day(in.Text(8)), yearText(in.Text(10));
    const BirthdayDate::Entry entry = BirthdayDate::Check(month, day, yearText, now);
    const std::string typed = Printable(month) + "/" + Printable(day) + "/" + Printable(yearText);
    if (!entry.Date) {
        ZORVA_FUZZ_CHECK(Messages.count(entry.Message) == 1,
                         "unknown message for " + typed + ": " + entry.Message);
        return 0;
    }
    const DateTime birth = *entry.Date;
    ZORVA_FUZZ_CHECK(entry.Message.empty(), "a date with a message for " + typed);
    ZORVA_FUZZ_CHECK(birth.Month() == BirthdayDate::ReadWholeNumber(month) &&
                         birth.Day() == BirthdayDate::ReadWholeNumber(day) &&
                         birth.Year() == BirthdayDate::ReadWholeNumber(yearText),
                     "not the numbers typed: " + typed);
    ZORVA_FUZZ_CHECK(birth <= now && birth.Year() >= 1901, "out of range: " + typed);
    const double orbits = BirthdayDate::OrbitCount(birth, now);
    ZORVA_FUZZ_CHECK(std::isfinite(orbits) && orbits > -1 && orbits <= now.Year() - birth.Year() + 1,
                     "orbits " + std::to_string(orbits) + " for " + typed);
    const int days = BirthdayDate::DaysUntilBirthday(birth, now);
    ZORVA_FUZZ_CHECK(days >= 0 && days <= 366, "days " + std::to_string(days) + " for " + typed);
    const float angle = BirthdayDate::EarthAngle(days);
    ZORVA_FUZZ_CHECK(angle >= -360.0f && angle <= 1.0f, "angle " + std::to_string(angle) + " for " + typed);
    ZORVA_FUZZ_CHECK(!BirthdayDate::FormatOrbitCount(orbits).empty(), "no orbit text for " + typed);
    return 0;
}
