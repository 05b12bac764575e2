/*
 * Checks that Win32DataProtector gives back exactly what it sealed when the context matches, and
 * throws DataProtectionError when the context differs or the sealed bytes were cut, altered or
 * never sealed. The round trip runs once per named value, with text, binary, empty and large
 * inputs built by the helpers below.
 */
#include "platform/secure_storage/data_protector_win32.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace nelvo {
namespace {

ProtectedBytes bytesOf(const std::string& text) {
    return ProtectedBytes(text.begin(), text.end());
}

ProtectedBytes binaryWithNuls() {
    ProtectedBytes bytes;
    // Every seventh byte is zero, starting with the first, so code that stops at a NUL would lose
    // data. Index 1 gives 37, and index 8 gives 296, which is masked to 40.
    for (int i = 0; i < 512; ++i) {
        bytes.push_back(static_cast<unsigned char>(i % 7 == 0 ? 0 : (i * 37) & 0xFF));
    }
    return bytes;
}

ProtectedBytes large(std::size_t size) {
    ProtectedBytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // A repeatable pattern that starts 7, 138, 13, since 269 is masked to 13.
        bytes[i] = static_cast<unsigned char>((i * 131 + 7) & 0xFF);
    }
    return bytes;
}

struct RoundTrip {
    const char* name;
    ProtectedBytes plain;
};

// GoogleTest finds this by argument lookup and prints the short name instead of dumping the bytes,
// which matters for the 64 KiB value.
void PrintTo(const RoundTrip& roundTrip, std::ostream* out) {
    *out << roundTrip.name;
}

class DataProtectorWin32RoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(DataProtectorWin32RoundTrip, OpensWhatItSealedUnderTheSameContext) {
    Win32DataProtector protector;
    const ProtectedBytes& plain = GetParam().plain;
    const ProtectedBytes sealed = protector.protect(plain, "nelvo_pos.session");
    // For the empty value this also requires that sealing yields some bytes.
    EXPECT_NE(sealed, plain);
    EXPECT_EQ(protector.unprotect(sealed, "nelvo_pos.session"), plain);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DataProtectorWin32RoundTrip,
    testing::Values(RoundTrip{"ascii", bytesOf("refresh-token-0123456789")},
                    RoundTrip{"arabic_and_emoji",
                              bytesOf("\xd9\x85\xd8\xaa\xd8\xac\xd8\xb1 \xf0\x9f\x9b\x92")},
                    RoundTrip{"binary_with_nuls", binaryWithNuls()}, RoundTrip{"empty", ProtectedBytes{}},
                    RoundTrip{"sixty_four_kib", large(64 * 1024)}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST(DataProtectorWin32, AnEmptyContextStillRoundTrips) {
    Win32DataProtector protector;
    const ProtectedBytes plain = bytesOf("value");
    EXPECT_EQ(protector.unprotect(protector.protect(plain, ""), ""), plain);
}

TEST(DataProtectorWin32, AnotherContextDoesNotOpenTheValue) {
    Win32DataProtector protector;
    const ProtectedBytes sealed = protector.protect(bytesOf("secret"), "nelvo_pos.session");
    EXPECT_THROW(protector.unprotect(sealed, "nelvo_pos.other"), DataProtectionError);
}

TEST(DataProtectorWin32, ATruncatedValueIsRefused) {
    Win32DataProtector protector;
    ProtectedBytes sealed = protector.protect(bytesOf("secret"), "ctx");
    sealed.resize(sealed.size() / 2);
    EXPECT_THROW(protector.unprotect(sealed, "ctx"), DataProtectionError);
}

TEST(DataProtectorWin32, AnAlteredValueIsRefused) {
    Win32DataProtector protector;
    const ProtectedBytes original = protector.protect(bytesOf("secret value"), "ctx");
    // The cipher text and its check value sit at the end of the blob; every one of those bytes is
    // covered, while some header bytes are not checked by every implementation.
    for (std::size_t back = 1; back <= 16; ++back) {
        // Each turn starts from the intact blob, so exactly one byte differs. Counting back from
        // the end, 1 is the last byte, and XOR with a non-zero value is sure to change it.
        ProtectedBytes sealed = original;
        sealed[sealed.size() - back] ^= 0x5A;
        EXPECT_THROW(protector.unprotect(sealed, "ctx"), DataProtectionError) << "byte -" << back;
    }
}

TEST(DataProtectorWin32, NothingSealedIsRefused) {
    Win32DataProtector protector;
    EXPECT_THROW(protector.unprotect(ProtectedBytes{}, "ctx"), DataProtectionError);
    // Non-empty input that never came from protect() must fail the same way as empty input.
    EXPECT_THROW(protector.unprotect(bytesOf("not a sealed value"), "ctx"), DataProtectionError);
}

}  // namespace
}  // namespace nelvo
