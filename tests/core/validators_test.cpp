/*
 * Runs the validators of NelvoValidators over tables of inputs and expected messages. A case pairs
 * an optional text with an optional message, and an absent message means that the text is
 * accepted; check feeds the pairs through one validator. Apart from required, the single
 * validators tried here with a blank or absent text accept it, so a field becomes mandatory only
 * by combining them with required.
 */
#include "core/validation/nelvo_validators.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

struct Case {
    std::optional<QString> text;
    std::optional<QString> message;
};

void check(const Validator& validator, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The cases share this one line, so the text is added to tell which of them failed; an
        // absent text prints differently from an empty one.
        EXPECT_EQ(validator(c.text), c.message) << (c.text ? c.text->toStdString() : "<none>");
    }
}

const QString kRequired = "This field is required";
// The 2 is the limit that minLength uses when it is called without an argument.
const QString kMin = "Must be at least 2 characters";
const QString kPhone = "Enter a valid phone number";
const QString kPhoneChars = "Phone contains invalid characters";
const QString kNumber = "Enter a valid number";

TEST(NelvoValidators, RequiredAndLengths) {
    const NelvoValidators v;
    // The third text ends in a no-break space, so blank must cover Unicode spaces and not just
    // ASCII ones.
    check(v.required(),
          {{std::nullopt, kRequired}, {"", kRequired}, {" \t\u00A0", kRequired}, {"a", std::nullopt}});
    // Length is taken after trimming: " a " counts as 1 and fails, " ab " counts as 2 and passes.
    // Three spaces count as no text, which is left to required.
    check(v.minLength(), {{"a", kMin},
                          {" a ", kMin},
                          {"", std::nullopt},
                          {std::nullopt, std::nullopt},
                          {" ab ", std::nullopt},
                          {"   ", std::nullopt}});
    // The last text is 3 characters but 6 bytes in UTF-8, so a limit applied to bytes would refuse
    // it.
    check(v.maxLength(3), {{" abc ", std::nullopt},
                           {"abcd", QString("Must be at most 3 characters")},
                           {std::nullopt, std::nullopt},
                           {"\u00E9\u00E9\u00E9", std::nullopt}});
}

TEST(NelvoValidators, EmailAndPhone) {
    const NelvoValidators v;
    const QString email = "Enter a valid email address";
    check(v.email(), {{"", std::nullopt},
                      {" ann@example.com ", std::nullopt},
                      {"a.b+c@mail.co.mw", std::nullopt},
                      {"ann@example", email},
                      {"ann@@example.com", email},
                      {"ann @example.com", email},
                      {"ann@example.c", email}});
    // Separators do not count towards the length: 5 digits are too few and 16 too many. A plus is
    // accepted once and only in front; elsewhere it gives the message about characters, as letters
    // do.
    check(v.phone(), {{std::nullopt, std::nullopt},
                      {"+265 (999) 123-456", std::nullopt},
                      {"+1 (555) 123-4567.", std::nullopt},
                      {"12345", kPhone},
                      {"1234567890123456", kPhone},
                      {"0999123456abc", kPhoneChars},
                      {"++265999123456", kPhoneChars},
                      {"265+999123456", kPhoneChars}});
}

TEST(NelvoValidators, DecimalRange) {
    const NelvoValidators v;
    // "-0.00001" breaks both the minimum and the limit of four decimals, and the minimum must win.
    check(v.decimalRange(), {{"", std::nullopt},
                             {"12", std::nullopt},
                             {" 12.5 ", std::nullopt},
                             {"1.2345", std::nullopt},
                             {"1.23456", QString("Maximum 4 decimal places allowed")},
                             {"-1", QString("Minimum value is 0.0")},
                             {"-0.00001", QString("Minimum value is 0.0")},
                             {"abc", kNumber},
                             {"1,5", kNumber},
                             {"NaN", kNumber},
                             {"Infinity", kNumber},
                             {"1e3", std::nullopt}});
}

TEST(NelvoValidators, CombineGivesTheFirstFailure) {
    const NelvoValidators v;
    // The order of the list decides the message. "a" passes required and stops at minLength; ""
    // never gets past required, though minLength alone would accept it.
    const Validator name = NelvoValidators::combine({v.required(), v.minLength(), v.maxLength(5)});
    check(name, {{"", kRequired},
                 {"a", kMin},
                 {"abcdef", QString("Must be at most 5 characters")},
                 {"abc", std::nullopt}});
    check(NelvoValidators::combine({}), {{"", std::nullopt}});
}

TEST(NelvoValidators, MessagesComeFromTheGivenTexts) {
    ValidatorMessages messages = ValidatorMessages::english();
    messages.required = [] { return QString("Gawo ili ndi lofunika"); };
    messages.maxLength = [](int n) { return QString("max %1").arg(n); };
    const NelvoValidators v(messages);
    EXPECT_EQ(v.required()(std::nullopt), QString("Gawo ili ndi lofunika"));
    // 41 characters exceed the limit by one, and the limit itself, not the length, reaches the
    // message function.
    EXPECT_EQ(v.maxLength(40)(QString(41, u'x')), QString("max 40"));
}

}  // namespace
}  // namespace nelvo
