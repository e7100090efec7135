/*
 * Parses the command line and hands the options to the app, whose result becomes the exit status;
 * a failed parse exits with 1.
 */
#include "app/App.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::string error;
    auto options = Zorva::AppOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "zorva: %s\n%s", error.c_str(), Zorva::AppOptions::Usage());
        return 1;
    }
    if (options->ShowHelp) {
        std::fputs(Zorva::AppOptions::Usage(), stdout);
        return 0;
    }
    return Zorva::RunApp(*options);
}
