/*
 * Gathers the start arguments, on Windows from the process itself and elsewhere from argv.
 */
#include "entrypoint_arguments.h"

#ifdef _WIN32
#include "win32/command_line_win32.h"
#endif

namespace nelvo::host {

std::vector<std::string> collectEntrypointArguments(int argc, char** argv) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    return win32::collectCommandLineArguments();
#else
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        // A null entry becomes an empty string, so later arguments keep their positions.
        args.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    return args;
#endif
}

}  // namespace nelvo::host
