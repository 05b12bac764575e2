#include "child_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nelvo::win32test {
namespace {

std::string linesOf(const std::vector<std::string>& arguments) {
    std::string lines;
    for (const std::string& argument : arguments) {
        lines += argumentLine(argument);
    }
    return lines;
}

// The arguments a child collects from `tail`, one hex line each. The child's own first three
// arguments (the child flag, its role, its output file) are checked and dropped.
std::string argumentsSeenByChild(const std::wstring& tail) {
    const std::wstring output = temporaryFilePath(L"arg");
    const std::wstring line =
        L"\"" + thisExecutablePath() + L"\" " + kChildFlag + L" arguments \"" + output + L"\"" + tail;
    const ChildResult child = runChild(line);
    EXPECT_TRUE(child.started);
    EXPECT_EQ(child.exitCode, 0u);
    const std::string seen = readWholeFile(output);
    ::DeleteFileW(output.c_str());
    EXPECT_EQ(seen.substr(0, seen.find('\n') + 1), linesOf({"--nelvo-child"}));
    std::size_t position = 0;
    for (int line = 0; line < 3 && position != std::string::npos; ++line) {
        position = seen.find('\n', position);
        position = position == std::string::npos ? position : position + 1;
    }
    return position == std::string::npos ? std::string() : seen.substr(position);
}

TEST(CommandLineWin32, ArgumentsArriveAsUtf8InTheirOrderWithoutTheProgramPath) {
    // A plain word, two words quoted as one, Arabic, an emoji, an inner quote, an empty quoted
    // argument, a trailing backslash outside quotes, an escaped backslash before a closing quote.
    const std::wstring tail =
        L" plain \"two words\" \u0639\u0631\u0628\u064a \U0001F6D2 \"a\\\"b\" \"\" trailing\\ \"ends\\\\\"";
    EXPECT_EQ(argumentsSeenByChild(tail), linesOf({"plain", "two words", "\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a",
                                                   "\xf0\x9f\x9b\x92", "a\"b", "", "trailing\\", "ends\\"}));
}

TEST(CommandLineWin32, AnUnpairedSurrogateKeepsItsPlaceAsAnEmptyArgument) {
    std::wstring tail = L" before ";
    tail.push_back(static_cast<wchar_t>(0xD800));
    tail += L"x after";
    EXPECT_EQ(argumentsSeenByChild(tail), linesOf({"before", "", "after"}));
}

}  // namespace
}  // namespace nelvo::win32test
