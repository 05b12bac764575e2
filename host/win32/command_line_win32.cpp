#include "win32/command_line_win32.h"

#include "wide_to_utf8.h"

// <shellapi.h> needs the types of <windows.h>: keep them in separate include blocks so the
// formatter's sorting cannot put shellapi first.
#include <windows.h>

#include <shellapi.h>

namespace nelvo::host::win32 {

std::vector<std::string> collectCommandLineArguments() {
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argv == nullptr) {
        return {};
    }
    std::vector<std::string> args;
    args.reserve(argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
    for (int i = 1; i < argc; ++i) {
        args.push_back(wideToUtf8(argv[i]));
    }
    ::LocalFree(argv);
    return args;
}

}  // namespace nelvo::host::win32
