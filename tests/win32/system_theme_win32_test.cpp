/*
 * Writes different values to the current user's theme setting in the registry and checks how the
 * title bar preference is derived from each. The fixture reads the setting before a test and
 * restores it afterwards, so tests may overwrite or delete it freely. All of them share that one
 * registry value, so they must not run at the same time.
 */
#include "win32/system_theme_win32.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

namespace nelvo::host::win32 {
namespace {

constexpr wchar_t kPersonalize[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kValue[] = L"AppsUseLightTheme";

// The test runs in a private Wine prefix, but puts the user's value back anyway.
class SystemThemeWin32 : public testing::Test {
protected:
    void SetUp() override {
        DWORD size = sizeof(saved_);
        hadValue_ = ::RegGetValueW(HKEY_CURRENT_USER, kPersonalize, kValue, RRF_RT_REG_DWORD, nullptr,
                                   &saved_, &size) == ERROR_SUCCESS;
    }
    void TearDown() override {
        if (hadValue_) {
            setDword(saved_);
        } else {
            // With no number read at the start there is nothing to write back, so whatever the
            // test stored is deleted.
            removeValue();
        }
    }
    static void setDword(DWORD value) {
        ASSERT_EQ(
            ::RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, kValue, REG_DWORD, &value, sizeof(value)),
            ERROR_SUCCESS);
    }
    static void setText(const std::wstring& text) {
        // The size is in bytes and includes the terminating null: L"0" gives (1 + 1) * 2 = 4.
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalize, kValue, REG_SZ, text.c_str(),
                                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    static void removeValue() { ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalize, kValue); }

private:
    DWORD saved_ = 0;
    bool hadValue_ = false;
};

TEST_F(SystemThemeWin32, ZeroAsksForADarkTitleBarAnyOtherNumberForALightOne) {
    const struct {
        DWORD value;
        bool dark;
    } cases[] = {{0, true}, {1, false}, {2, false}};
    for (const auto& c : cases) {
        setDword(c.value);
        EXPECT_EQ(userPrefersDarkTitleBar(), std::optional<bool>(c.dark)) << c.value;
    }
}

TEST_F(SystemThemeWin32, AMissingOrWronglyTypedValueLeavesTheTitleBarAlone) {
    removeValue();
    EXPECT_EQ(userPrefersDarkTitleBar(), std::nullopt);
    // As a number, 0 would mean dark, and this text also fills four bytes like a DWORD, so only
    // the registry type tells them apart.
    setText(L"0");
    EXPECT_EQ(userPrefersDarkTitleBar(), std::nullopt);
}

}  // namespace
}  // namespace nelvo::host::win32
