/*
 * Feeds a passcode entry flow one key at a time and checks where the digits land and what the last
 * digit reports. A table of key strings covers the create, change and remove modes, each string
 * run on a fresh flow and compared with the expected outcome, step and three entries. The
 * remaining tests cover what such a string can't express: the reset after a refused submit, digits
 * beyond a full entry, and a switch to another passcode kind.
 */
#include "features/security/domain/security_passcode_entry_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nelvo::test {
namespace {

using Flow = SecurityPasscodeEntryFlow;
using Mode = SecurityPasscodeDialogMode;

// Types `keys` ("0".."9" a digit, "<" a backspace) and gives the last digit's outcome.
Flow::Outcome type(Flow& flow, const std::string& keys) {
    // Starts at none, so a string without digits, such as "<<", reports none.
    Flow::Outcome last = Flow::Outcome::none;
    for (char key : keys) {
        if (key == '<') {
            // A backspace leaves `last` alone. For "1234<" the result is still the fourth digit's
            // advanced, although the flow has already gone back to step 0.
            flow.backspace();
        } else {
            last = flow.pushDigit(key);
        }
    }
    return last;
}

// `step` counts the entries of the mode from 0. Create has the new PIN at 0 and the confirmation
// at 1; change puts the current code at 0, which moves the other two to 1 and 2.
struct FlowCase {
    const char* name;
    Mode mode;
    SecurityPasscodeType type;
    std::string keys;
    Flow::Outcome outcome;
    int step;
    std::string current;
    std::string next;
    std::string confirmation;
};

class EntryFlowCases : public testing::TestWithParam<FlowCase> {};

TEST_P(EntryFlowCases, DigitsMoveThroughTheEntries) {
    const FlowCase& c = GetParam();
    Flow flow(c.mode, c.type);
    EXPECT_EQ(type(flow, c.keys), c.outcome);
    EXPECT_EQ(flow.step(), c.step);
    EXPECT_EQ(flow.currentCode(), c.current);
    EXPECT_EQ(flow.newPin(), c.next);
    EXPECT_EQ(flow.confirmation(), c.confirmation);
}

// In the change case "135724682468", 1357 fills the current code and advances to step 1, 2468
// fills the new PIN and advances to step 2, and the second 2468 confirms it and submits at step 2.
// A mismatch stays on the confirmation step and keeps the new PIN.
INSTANTIATE_TEST_SUITE_P(
    Flows, EntryFlowCases,
    testing::Values(FlowCase{"CreateFourthDigitMovesToConfirm", Mode::create, SecurityPasscodeType::pin4,
                             "1234", Flow::Outcome::advanced, 1, "", "1234", ""},
                    FlowCase{"CreateMatchingConfirmationSubmits", Mode::create, SecurityPasscodeType::pin4,
                             "12341234", Flow::Outcome::submit, 1, "", "1234", "1234"},
                    FlowCase{"CreateMismatchEmptiesOnlyTheConfirmation", Mode::create,
                             SecurityPasscodeType::pin4, "12341235", Flow::Outcome::mismatch, 1, "", "1234",
                             ""},
                    FlowCase{"CreateSixDigitsNeedTheSixth", Mode::create, SecurityPasscodeType::pin6, "12345",
                             Flow::Outcome::none, 0, "", "12345", ""},
                    FlowCase{"CreateSixthConfirmationDigitSubmits", Mode::create, SecurityPasscodeType::pin6,
                             "135790135790", Flow::Outcome::submit, 1, "", "135790", "135790"},
                    FlowCase{"BackspaceOnEmptyConfirmationTakesTheLastNewDigit", Mode::create,
                             SecurityPasscodeType::pin4, "1234<", Flow::Outcome::advanced, 0, "", "123", ""},
                    FlowCase{"BackspaceOnEmptyFirstEntryChangesNothing", Mode::create,
                             SecurityPasscodeType::pin4, "<<", Flow::Outcome::none, 0, "", "", ""},
                    FlowCase{"ChangeAsksTheCurrentCodeFirst", Mode::change, SecurityPasscodeType::pin4,
                             "1357", Flow::Outcome::advanced, 1, "1357", "", ""},
                    FlowCase{"ChangeSubmitsAfterTheConfirmation", Mode::change, SecurityPasscodeType::pin4,
                             "135724682468", Flow::Outcome::submit, 2, "1357", "2468", "2468"},
                    FlowCase{"ChangeBackspaceOnEmptyNewPinTakesTheCurrentCode", Mode::change,
                             SecurityPasscodeType::pin4, "1357<", Flow::Outcome::advanced, 0, "135", "", ""},
                    FlowCase{"RemoveSubmitsTheCurrentCode", Mode::remove, SecurityPasscodeType::pin6,
                             "135790", Flow::Outcome::submit, 0, "135790", "", ""}),
    [](const testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST(SecurityPasscodeEntryFlow, ARefusedChangeStartsAgainFromTheCurrentCode) {
    Flow flow(Mode::change, SecurityPasscodeType::pin4);
    // The flow is built from a mode and a kind alone, so it can't know that 0000 is the wrong
    // current code. It submits, and the caller reports the refusal afterwards.
    ASSERT_EQ(type(flow, "000024682468"), Flow::Outcome::submit);
    flow.refused();
    EXPECT_EQ(flow.step(), 0);
    EXPECT_TRUE(flow.currentCode().empty());
    EXPECT_TRUE(flow.newPin().empty());
    EXPECT_TRUE(flow.confirmation().empty());
    EXPECT_EQ(flow.prompt(), Flow::Prompt::enterCurrentPin);
}

TEST(SecurityPasscodeEntryFlow, AFullEntryTakesNoMoreDigitsAndANewTypeStartsAfresh) {
    Flow flow(Mode::remove, SecurityPasscodeType::pin4);
    // These four digits already submit, because remove has a single entry.
    type(flow, "1234");
    EXPECT_EQ(flow.pushDigit('5'), Flow::Outcome::none);
    EXPECT_EQ(flow.currentCode(), "1234");
    EXPECT_EQ(flow.pushDigit('x'), Flow::Outcome::none);

    Flow create(Mode::create, SecurityPasscodeType::pin4);
    // The fifth digit opens the confirmation, so both entries hold digits when the kind changes.
    type(create, "12345");
    create.selectType(SecurityPasscodeType::pin6);
    EXPECT_EQ(create.step(), 0);
    EXPECT_EQ(create.filled(), 0);
    EXPECT_EQ(create.pinLength(), 6);
    EXPECT_EQ(create.prompt(), Flow::Prompt::enterNew6DigitPin);
}

}  // namespace
}  // namespace nelvo::test
