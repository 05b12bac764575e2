/*
 * Checks how passcodes are hashed, verified, counted and replaced. The hasher tests cover salts,
 * the derivation and the stored forms a record can have; the rule tests pass a local state through
 * the entry check, with the time handed in, and look at both the outcome and the state to be
 * written. That returned state has to be carried into the next check, since the miss counter and
 * the lockout live in it.
 */
#include "features/security/domain/security_passcode_hasher.h"
#include "features/security/domain/security_passcode_rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>
#include <vector>

namespace nelvo {
namespace {

// Few rounds: the rules, not the cost, are under test here.
const SecurityPasscodeHasher kFast(10);

// All times fall on one fixed day, so only their distance matters. The result of `fromFields` is
// dereferenced unchecked, so the arguments must form a valid time.
DateTime at(int hour, int minute, int second = 0) {
    return *DateTime::fromFields(2026, 12, 14, hour, minute, second);
}

SecurityLocalState withPin(const std::string& pin) {
    return SecurityLocalState{}.copyWith({.passcode = kFast.newPasscode(SecurityPasscodeType::pin4, pin)});
}

TEST(SecurityPasscodeHasher, SaltsAreFreshUrlSafeAndThirtyTwoLong) {
    const std::string a = kFast.createSalt();
    const std::string b = kFast.createSalt();
    EXPECT_NE(a, b);
    for (const std::string& salt : {a, b}) {
        ASSERT_EQ(salt.size(), 32u) << salt;
        for (char c : salt) {
            // `isalnum` is undefined for negative values, which a plain `char` can have, hence the
            // cast.
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << salt;
        }
    }
    // The derivation name and the round count are stored with the hash, so that a later check can
    // repeat the same calculation.
    const SecurityPasscodeConfig first = kFast.newPasscode(SecurityPasscodeType::pin4, "1234");
    const SecurityPasscodeConfig second = kFast.newPasscode(SecurityPasscodeType::pin4, "1234");
    EXPECT_NE(first.hash, second.hash) << "equal passcodes, different salts";
    EXPECT_EQ(first.kdf, "pbkdf2-sha256");
    EXPECT_EQ(first.iterations, 10);
}

TEST(SecurityPasscodeHasher, DerivesPbkdf2HmacSha256) {
    // The published test vector for one and for 4096 rounds of "password" with salt "salt".
    EXPECT_EQ(SecurityPasscodeHasher(1).hash("password", "salt"),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    // One round yields just the first HMAC block. Many rounds also exercise feeding each block
    // into the next and combining them all, which the first vector can't show.
    EXPECT_EQ(SecurityPasscodeHasher(4096).hash("password", "salt"),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    // The default is compared as a number, without deriving anything at that cost.
    EXPECT_EQ(SecurityPasscodeHasher::kDefaultIterations, 600'000);
}

TEST(SecurityPasscodeHasher, VerifiesEachStoredForm) {
    const SecurityPasscodeConfig derived = kFast.newPasscode(SecurityPasscodeType::pin4, "2468");
    // An older record: it has a salt and a hash, but no derivation name or round count is set.
    SecurityPasscodeConfig legacy;
    legacy.type = SecurityPasscodeType::pin4;
    legacy.salt = "c2FsdHNhbHRzYWx0c2FsdHNhbHRzYWx0";
    legacy.hash = SecurityPasscodeHasher::legacyHash("2468", legacy.salt);
    // The three damaged records are copies of a good one and are checked with the right code, so
    // the refusal comes with the one changed field.
    SecurityPasscodeConfig unknownKdf = derived;
    unknownKdf.kdf = "md5";
    SecurityPasscodeConfig noRounds = derived;
    noRounds.iterations = 0;
    SecurityPasscodeConfig tooManyRounds = derived;
    tooManyRounds.iterations = SecurityPasscodeHasher::kMaxIterations + 1;

    struct Case {
        const char* name;
        SecurityPasscodeConfig config;
        const char* entry;
        bool matches;
    };
    // The prefix case shows that the whole code has to match: 246 is refused for 2468.
    const std::vector<Case> cases = {
        {"derived, right", derived, "2468", true},
        {"derived, wrong", derived, "2469", false},
        {"derived, prefix", derived, "246", false},
        {"legacy, right", legacy, "2468", true},
        {"legacy, wrong", legacy, "8642", false},
        {"unknown derivation", unknownKdf, "2468", false},
        {"no rounds", noRounds, "2468", false},
        {"too many rounds", tooManyRounds, "2468", false},
        {"no passcode", SecurityPasscodeConfig{}, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kFast.verify(c.config, c.entry), c.matches) << c.name;
    }
    // Rounds are read from the record, not from the hasher checking it.
    EXPECT_TRUE(SecurityPasscodeHasher(3).verify(derived, "2468"));
}

TEST(SecurityPasscodeRules, FiveWrongEntriesLockForTwoMinutesAndOnlyARightOneResets) {
    SecurityLocalState state = withPin("1357");
    // `failedAfter` is the counter in the outcome's state. `written` tells whether the check hands
    // back a state to store, which it doesn't do for entries refused during a running lockout.
    struct Step {
        DateTime when;
        const char* entry;
        SecurityVerificationReason reason;
        int failedAfter;
        bool written;
    };
    const DateTime lockedAt = at(10, 0, 40);
    // The fifth miss at 10:00:40 locks until 10:02:40, so 10:02:39 is still refused and leaves the
    // counter at 5. The end of a lockout doesn't clear the counter: the miss at 10:02:41 makes it
    // 6 and locks again until 10:04:41. The right code at 10:04:42 sets it back to 0.
    const std::vector<Step> steps = {
        {at(10, 0, 0), "0000", SecurityVerificationReason::invalid, 1, true},
        {at(10, 0, 10), "0000", SecurityVerificationReason::invalid, 2, true},
        {at(10, 0, 20), "0000", SecurityVerificationReason::invalid, 3, true},
        {at(10, 0, 30), "0000", SecurityVerificationReason::invalid, 4, true},
        {lockedAt, "0000", SecurityVerificationReason::lockedOut, 5, true},
        // During the lockout even the right code is refused, and nothing counts.
        {at(10, 1, 0), "1357", SecurityVerificationReason::lockedOut, 5, false},
        {at(10, 2, 39), "0000", SecurityVerificationReason::lockedOut, 5, false},
        // After it, one miss locks again at once.
        {at(10, 2, 41), "0000", SecurityVerificationReason::lockedOut, 6, true},
        {at(10, 4, 42), "1357", SecurityVerificationReason::success, 0, true},
    };
    for (const Step& step : steps) {
        const SecurityPasscodeCheck check = checkPasscodeEntry(state, step.entry, step.when, kFast);
        const std::string label = step.when.toIso8601String() + " " + step.entry;
        EXPECT_EQ(check.outcome.reason, step.reason) << label;
        EXPECT_EQ(check.outcome.state.passcode.failedAttempts, step.failedAfter) << label;
        EXPECT_EQ(check.changed.has_value(), step.written) << label;
        // Each step builds on the state the earlier ones left, as it would with a stored record,
        // so the steps can't be reordered. Without a change the old state stays in force.
        if (check.changed) {
            state = *check.changed;
        }
        if (step.when == lockedAt) {
            ASSERT_TRUE(state.passcode.lockedUntil.has_value());
            // The two minutes run from the miss that caused the lockout, giving 10:02:40 here.
            EXPECT_EQ(*state.passcode.lockedUntil, lockedAt.addMicroseconds(120'000'000));
        }
    }
    EXPECT_FALSE(state.passcode.lockedUntil.has_value());
    EXPECT_EQ(*state.lastSuccessfulUnlockAt, at(10, 4, 42));
}

TEST(SecurityPasscodeRules, ARightEntryRewritesAnOlderHashInTheDerivedForm) {
    // The record names no derivation and no rounds, which is what makes it count as the older
    // form.
    SecurityLocalState state = SecurityLocalState::decode(
        R"({"passcode":{"type":"pin4","salt":"abc","hash":")" +
        SecurityPasscodeHasher::legacyHash("4321", "abc") + R"(","failed_attempts":2}})");
    ASSERT_TRUE(state.passcode.usesLegacyHash());
    // Dereferencing `changed` relies on a counted miss handing back a state. `state` itself isn't
    // modified, so the right entry below still starts from two failed attempts.
    EXPECT_TRUE(checkPasscodeEntry(state, "4320", at(9, 0), kFast).changed->passcode.usesLegacyHash())
        << "a wrong entry counts but leaves the form";

    const SecurityPasscodeCheck check = checkPasscodeEntry(state, "4321", at(9, 1), kFast);
    ASSERT_TRUE(check.outcome.success);
    // Encoding and decoding again shows that the new form survives storage, not just that it
    // exists in memory.
    const SecurityLocalState upgraded = SecurityLocalState::decode(check.changed->encode());
    EXPECT_EQ(upgraded.passcode.kdf, "pbkdf2-sha256");
    EXPECT_EQ(upgraded.passcode.iterations, 10);
    // A hash can't be turned back into its code, so the rewrite has to wait for a right entry,
    // when the code is at hand. It is then hashed with a new salt.
    EXPECT_NE(upgraded.passcode.salt, "abc");
    EXPECT_EQ(upgraded.passcode.failedAttempts, 0);
    EXPECT_EQ(upgraded.passcode.type, SecurityPasscodeType::pin4);
    EXPECT_TRUE(kFast.verify(upgraded.passcode, "4321"));
}

TEST(SecurityPasscodeRules, ACodeMustFitItsKind) {
    // The Arabic-Indic entry shows four digits but is eight bytes long in UTF-8, none of them an
    // ASCII digit. A kind of none accepts no code, even one that would fit pin4.
    const std::vector<std::tuple<const char*, SecurityPasscodeType, bool>> cases = {
        {"1234", SecurityPasscodeType::pin4, true},
        {"12a4", SecurityPasscodeType::pin4, false},
        {"123", SecurityPasscodeType::pin4, false},
        {"12345", SecurityPasscodeType::pin4, false},
        {"\xd9\xa1\xd9\xa2\xd9\xa3\xd9\xa4", SecurityPasscodeType::pin4, false},  // Arabic-Indic digits
        {"123456", SecurityPasscodeType::pin6, true},
        {"1234", SecurityPasscodeType::pin6, false},
        {"correct horse", SecurityPasscodeType::alphanumeric, true},
        {"", SecurityPasscodeType::alphanumeric, false},
        {"1234", SecurityPasscodeType::none, false},
    };
    for (const auto& [code, type, fits] : cases) {
        EXPECT_EQ(passcodeFitsType(code, type), fits)
            << code << " as " << securityPasscodeTypeStorageName(type);
    }
}

TEST(SecurityPasscodeRules, ANewPasscodeResetsTheCounterAndTurnsUnlockOnLaunchOn) {
    SecurityLocalState state = withPin("1111");
    // Starts with three misses and the launch setting off, so that both resets are visible. The
    // nested `copyWith` calls leave the other passcode and preference fields as they were.
    state = state.copyWith({.passcode = state.passcode.copyWith({.failedAttempts = 3}),
                            .preferences = state.preferences.copyWith({.requireUnlockOnLaunch = false})});
    const SecurityLocalState next =
        withNewPasscode(state, SecurityPasscodeType::pin6, "222222", at(8, 0), kFast);
    EXPECT_EQ(next.passcode.failedAttempts, 0);
    EXPECT_EQ(next.passcode.type, SecurityPasscodeType::pin6);
    EXPECT_TRUE(next.preferences.requireUnlockOnLaunch);
    // Setting a passcode counts as a successful unlock at that time.
    EXPECT_EQ(*next.lastSuccessfulUnlockAt, at(8, 0));
    EXPECT_TRUE(kFast.verify(next.passcode, "222222"));

    // Biometrics are switched on first, so the checks below show that removing the passcode turns
    // them off too, along with the prompt on launch.
    const SecurityLocalState cleared = withoutPasscode(
        next.copyWith({.preferences = next.preferences.copyWith({.biometricEnabled = true})}));
    EXPECT_FALSE(cleared.passcode.isConfigured());
    EXPECT_FALSE(cleared.preferences.biometricEnabled);
    EXPECT_FALSE(cleared.preferences.biometricPromptOnLaunch);
}

}  // namespace
}  // namespace nelvo
