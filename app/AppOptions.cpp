/*
 * Turns the command line into an AppOptions value and holds the help text. Parse walks the
 * arguments once from left to right, checks structured values as it meets them, and stops at the
 * first bad one with the reason in error. When an option is repeated, the later one replaces the
 * earlier. The size that depends on the mode is filled in after the walk, since --headless may
 * come anywhere.
 */
#include "app/AppOptions.h"

#include "platform/time/DateTime.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace Zorva {

const char* AppOptions::Usage() {
    return "Usage: zorva [options]\n"
           "  --headless          run without a window (screens are drawn only for screenshots)\n"
           "  --script FILE       run automation commands from FILE ('-' for standard input)\n"
           "  --size WxH          window or screenshot size in pixels (default 540x960, headless 1080x1920)\n"
           "  --config FILE       build settings file\n"
           "  --data-dir DIR      where preferences and caches are kept\n"
           "  --contacts DIR      the address book: a folder of vCard files (default\n"
           "                      $XDG_DATA_HOME/zorva/contacts)\n"
           "  --output DIR        where relative screenshot and dump paths are written\n"
           "  --scene NAME        open this scene first\n"
           "  --language NAME     texts in this language (english, spanish, or a code: en, es, spa);\n"
           "                      default: the desktop locale (LC_ALL, LC_MESSAGES, LANG)\n"
           "  --debug-log         also log the debug lines: whole service answers (secrets hidden,\n"
           "                      personal data not)\n"
           "  --http-timeouts C,S,T  seconds to connect, of a stalled answer, of a whole call (10,30,120)\n"
           "  --today YYYY-MM-DD  the clock starts at 10:00 local time on that day (what \"today\" is for "
           "the run)\n"
           "  --help              show this text\n";
}

std::optional<AppOptions> AppOptions::Parse(int argc, const char* const* argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. It is taken whatever it looks like, which lets the "-" of --script
        // through. With nothing after it, --script fails with "--script needs a value".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (a == "--headless") {
            o.Headless = true;
        } else if (a == "--debug-log") {
            o.DebugLog = true;
        } else if (a == "--help" || a == "-h") {
            // Only noted here: parsing goes on, so a bad argument after --help still ends in an
            // error.
            o.ShowHelp = true;
        } else if (a == "--script") {
            if (!value(o.ScriptPath))
                return std::nullopt;
        } else if (a == "--config") {
            if (!value(o.ConfigPath))
                return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.DataDir))
                return std::nullopt;
        } else if (a == "--contacts") {
            if (!value(o.ContactsDir))
                return std::nullopt;
        } else if (a == "--output") {
            if (!value(o.OutputDir))
                return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.FirstScene))
                return std::nullopt;
        } else if (a == "--language") {
            if (!value(o.Language))
                return std::nullopt;
        } else if (a == "--today") {
            if (!value(o.Today))
                return std::nullopt;
            // The parser also takes longer ISO texts with a time, such as "2025-03-01T09:30:00";
            // the length of 10 refuses those. The midnight check below refuses a text of ten
            // characters that carries a time of day.
            auto day = o.Today.size() == 10 ? DateTime::TryParseIso(o.Today) : std::nullopt;
            if (!day || day->TimeOfDay().Ticks() != 0) {
                error = "--today wants a day written YYYY-MM-DD (got '" + o.Today + "')";
                return std::nullopt;
            }
        } else if (a == "--http-timeouts") {
            std::string timeouts;
            if (!value(timeouts))
                return std::nullopt;
            double connect = 0, total = 0;
            int stall = 0;
            char extra = 0;
            auto within = [](double seconds) { return seconds >= 0.1 && seconds <= 600; };
            // The last %c catches trailing text: "10,30,120" gives 3 conversions, "10,30,120s"
            // gives 4, and "10,2.5,120" stops after 2 because STALL is read as a whole number. The
            // range test is written so that a NaN fails it too. Nothing is stored in the options
            // until all three values have passed.
            if (std::sscanf(timeouts.c_str(), "%lf,%d,%lf%c", &connect, &stall, &total, &extra) != 3 ||
                !within(connect) || !within(total) || stall < 1 || stall > 600) {
                error =
                    "--http-timeouts wants CONNECT,STALL,TOTAL in seconds (STALL whole), each from 0.1 to "
                    "600 (got '" +
                    timeouts + "')";
                return std::nullopt;
            }
            o.HttpConnectSeconds = connect;
            o.HttpStallSeconds = stall;
            o.HttpTotalSeconds = total;
        } else if (a == "--size") {
            std::string size;
            if (!value(size))
                return std::nullopt;
            int w = 0, h = 0;
            char extra = 0;
            // Works like the time-outs: "640x480" gives 2 conversions, "640x480p" gives 3 and
            // "640" gives 1.
            if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 64 || h < 64 || w > 8192 ||
                h > 8192) {
                error = "--size wants WIDTHxHEIGHT in pixels, each from 64 to 8192 (got '" + size + "')";
                return std::nullopt;
            }
            o.Width = w;
            o.Height = h;
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return std::nullopt;
        }
    }
    // An accepted --size is at least 64 wide, so a width of 0 means that none was given.
    if (o.Width == 0) {
        o.Width = o.Headless ? 1080 : 540;
        o.Height = o.Headless ? 1920 : 960;
    }
    return o;
}

} // namespace Zorva
