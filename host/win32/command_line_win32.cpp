#include "win32/command_line_win32.h"

#include "wide_to_utf8.h"

#include <shellapi.h>
#include <windows.h>

namespace nelvo::host::win32 {

std::vector<std::string> collectCommandLineArguments() {
    int argc = 0;
    wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    if (argv == nullptr) {
        return {};
    }
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(wideToUtf8(argv[i]));
    }
    ::LocalFree(argv);
    return args;
}

}  // namespace nelvo::host::win32
