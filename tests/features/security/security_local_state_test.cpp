/*
 * Checks how the stored security record is read from JSON text and written back, and how a
 * passcode's lockout end is judged against a given time. The decode tests feed short literals to
 * SecurityLocalState::decode and inspect the typed result: some odd values are replaced quietly,
 * while others raise JsonDecodeError with the path of the member at fault. The encode test goes
 * the other way, through encode and toJson, and pins the key order and the date text. The tests
 * share no state, so their order does not matter.
 */
#include "features/security/domain/security_local_state.h"

#include "core/json/json_decode_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nelvo {
namespace {

TEST(SecurityLocalStateDecode, EmptyObjectGivesTheDefaults) {
    const SecurityLocalState state = SecurityLocalState::decode("{}");
    // Comparing with defaults() alone would still pass if a default changed on both sides, so the
    // values are also pinned one by one below.
    EXPECT_EQ(state, SecurityLocalState::defaults());
    EXPECT_FALSE(state.passcode.isConfigured());
    EXPECT_TRUE(state.preferences.requireUnlockOnLaunch);
    EXPECT_TRUE(state.preferences.autoLockEnabled);
    EXPECT_EQ(state.preferences.inactivityMinutes, 5);
    EXPECT_FALSE(state.preferences.biometricEnabled);
    EXPECT_TRUE(state.preferences.rememberThisDevice);
    EXPECT_EQ(state.passcode.maxAttempts, 5);
    EXPECT_EQ(state.passcode.lockoutDurationSeconds, 120);
}

// A stored value is forced into the range 1 to 120: 0 and -3 come out as 1, 500 comes out as 120,
// and 15 is left alone. An absent member takes the default of 5, not the lower bound.
TEST(SecurityLocalStateDecode, InactivityMinutesAreClampedOnRead) {
    const std::vector<std::pair<const char*, int>> cases = {
        {R"({"preferences":{"inactivity_minutes":0}})", 1},
        {R"({"preferences":{"inactivity_minutes":-3}})", 1},
        {R"({"preferences":{"inactivity_minutes":500}})", 120},
        {R"({"preferences":{"inactivity_minutes":15}})", 15},
        {R"({"preferences":{}})", 5},
    };
    for (const auto& [text, minutes] : cases) {
        EXPECT_EQ(SecurityLocalState::decode(text).preferences.inactivityMinutes, minutes) << text;
    }
    // Only reading clamps.
    EXPECT_EQ(SecurityPreferences{}.copyWith({.inactivityMinutes = 500}).inactivityMinutes, 500);
}

// Surrounding spaces and letter case are ignored. An unknown name, a number in place of the text
// and an absent member end as none instead of failing the whole record.
TEST(SecurityLocalStateDecode, PasscodeTypeIsReadLeniently) {
    const std::vector<std::pair<const char*, SecurityPasscodeType>> cases = {
        {R"({"passcode":{"type":"  PIN6 "}})", SecurityPasscodeType::pin6},
        {R"({"passcode":{"type":"pin4"}})", SecurityPasscodeType::pin4},
        {R"({"passcode":{"type":"Alphanumeric"}})", SecurityPasscodeType::alphanumeric},
        {R"({"passcode":{"type":"pin8"}})", SecurityPasscodeType::none},
        {R"({"passcode":{"type":4}})", SecurityPasscodeType::none},
        {R"({"passcode":{}})", SecurityPasscodeType::none},
    };
    for (const auto& [text, type] : cases) {
        EXPECT_EQ(SecurityLocalState::decode(text).passcode.type, type) << text;
    }
}

// No conversion between JSON kinds takes place: the text "2" is not taken as a number, and 5.5 is
// not rounded to a count. The path joins the nested names with dots.
TEST(SecurityLocalStateDecode, WrongKindsFailNamingTheMember) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"passcode":{"failed_attempts":"2"}})", "passcode.failed_attempts"},
        {R"({"passcode":{"max_attempts":5.5}})", "passcode.max_attempts"},
        {R"({"preferences":[]})", "preferences"},
        {R"({"preferences":{"biometric_enabled":"yes"}})", "preferences.biometric_enabled"},
        {R"({"preferences":{"inactivity_minutes":"5"}})", "preferences.inactivity_minutes"},
        {R"({"device_aliases":["a"]})", "device_aliases"},
        {R"({"trusted_device_uuids":"u1"})", "trusted_device_uuids"},
    };
    for (const auto& [text, path] : cases) {
        try {
            (void)SecurityLocalState::decode(text);
            // Reached when decode returns normally; without it a value that was quietly accepted
            // would pass the test.
            ADD_FAILURE() << "decoded " << text;
        } catch (const JsonDecodeError& e) {
            EXPECT_EQ(e.path(), path) << text;
        }
    }
    // An array at the top level and text that does not parse give the same exception type as a bad
    // member.
    EXPECT_THROW((void)SecurityLocalState::decode("[1,2]"), JsonDecodeError);
    EXPECT_THROW((void)SecurityLocalState::decode("not json"), JsonDecodeError);
}

TEST(SecurityLocalStateDecode, DatesParseToleratingBadValues) {
    const auto state = SecurityLocalState::decode(
        R"({"last_successful_unlock_at":"2026-12-14T05:30:00.000","last_reminder_prompt_at":"soon",)"
        R"("passcode":{"locked_until":null}})");
    // ASSERT rather than EXPECT, because the next lines dereference the optional.
    ASSERT_TRUE(state.lastSuccessfulUnlockAt.has_value());
    EXPECT_EQ(state.lastSuccessfulUnlockAt->hour(), 5);
    EXPECT_FALSE(state.lastSuccessfulUnlockAt->isUtc());
    EXPECT_FALSE(state.lastReminderPromptAt.has_value());
    EXPECT_FALSE(state.passcode.lockedUntil.has_value());
}

TEST(SecurityLocalStateEncode, RoundTripsAndCollapsesDuplicateTrustMarks) {
    const auto read = SecurityLocalState::decode(
        R"({"trusted_device_uuids":["u1","u2","u1"],"device_aliases":{"u1":"Front till"}})");
    // The second u1 is dropped and the first-seen order is kept.
    EXPECT_EQ(read.trustedDeviceUuids, (std::vector<std::string>{"u1", "u2"}));

    SecurityLocalState state = read;
    state.passcode.type = SecurityPasscodeType::pin6;
    state.passcode.salt = "salt";
    state.passcode.hash = "hash";
    state.passcode.failedAttempts = 2;
    state.passcode.lockedUntil = DateTime::fromFields(2026, 12, 14, 5, 32, 0);
    state.preferences = state.preferences.copyWith({.rememberThisDevice = false, .trustCurrentDevice = true});
    state.lastSuccessfulUnlockAt = DateTime::fromFields(2026, 12, 14, 5, 30, 0, 123);
    // The fields above were moved away from their defaults, so one lost on the way out or in shows
    // up as an inequality. The 123 milliseconds do the same for fractions of a second.
    EXPECT_EQ(SecurityLocalState::decode(state.encode()), state);

    const Json json = state.toJson();
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) {
        keys.push_back(it.key());
    }
    // This order is not alphabetical, so it also needs a Json type that keeps insertion order; a
    // sorting one would list device_aliases first.
    EXPECT_EQ(keys, (std::vector<std::string>{"passcode", "preferences", "last_successful_unlock_at",
                                              "last_reminder_prompt_at", "device_aliases",
                                              "trusted_device_uuids"}));
    EXPECT_EQ(json["passcode"]["type"], "pin6");
    // A date that is not set is written as an explicit null, and its key stays in the record.
    EXPECT_TRUE(json["last_reminder_prompt_at"].is_null());
    // Local wall-clock time, without a zone designator.
    EXPECT_EQ(json["last_successful_unlock_at"], "2026-12-14T05:30:00.123");
    EXPECT_EQ(json["preferences"].begin().key(), "require_unlock_on_launch");
}

TEST(SecurityPasscodeConfigTest, LockoutRunsUntilItsEnd) {
    SecurityPasscodeConfig passcode;
    const DateTime now = *DateTime::fromFields(2026, 12, 14, 10, 0, 0);
    EXPECT_FALSE(passcode.isLockedOut(now));
    passcode.lockedUntil = now.addMicroseconds(90'000'000);
    EXPECT_TRUE(passcode.isLockedOut(now));
    EXPECT_EQ(passcode.remainingLockout(now), std::chrono::microseconds(90'000'000));
    // The end itself no longer counts as locked: with an end at 10:01:30, 10:01:30 is already
    // free. Past the end the remaining time is empty, not negative.
    EXPECT_FALSE(passcode.isLockedOut(now.addMicroseconds(90'000'000)));
    EXPECT_FALSE(passcode.remainingLockout(now.addMicroseconds(91'000'000)).has_value());
    const auto cleared = passcode.copyWith({.failedAttempts = 0, .clearLockedUntil = true});
    EXPECT_FALSE(cleared.lockedUntil.has_value());
}

}  // namespace
}  // namespace nelvo
