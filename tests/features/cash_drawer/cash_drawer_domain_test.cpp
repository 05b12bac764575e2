/*
 * Tests the cash drawer's value code, which needs neither a service nor a database: reading typed
 * amounts, decoding a shift from JSON, adding up its movements, handing out request references and
 * writing figures as text. Most cases mark a border between input that is tolerated, with an empty
 * or zero value in its place, and input that is refused outright.
 */
#include "features/cash_drawer/domain/cash_amount_text.h"
#include "features/cash_drawer/domain/cash_request_references.h"
#include "features/cash_drawer/domain/cash_session_view.h"
#include "features/cash_drawer/presentation/cash_figure_text.h"

#include "core/json/json_decode_error.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(CashAmountTextTest, ReadsBothSeparatorStylesAndRefusesTheRest) {
    // With "," as the group mark, three digits have to follow it: "1,234.50" reads as 1234.5,
    // while "1,5" is refused rather than taken for 15. "1e400" is beyond the range of a double.
    const struct {
        const char* text;
        std::optional<double> amount;
    } cases[] = {
        {"1,234.50", 1234.5},
        {"1,5", std::nullopt},
        {"1.234,50", std::nullopt},
        {"  12.75 ", 12.75},
        {"0", 0.0},
        {"1,234,5", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"x", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},
        {"12abc", std::nullopt},
    };
    for (const auto& c : cases) {
        // Both sides are optionals, so a refused text must give no value at all, and a 0 would not
        // pass for it.
        EXPECT_EQ(parseCashAmount(QString::fromUtf8(c.text), NumberSeparators::latin()), c.amount) << c.text;
    }
    // The same keys in Portuguese, where "," is the decimal mark.
    const NumberSeparators pt{".", ","};
    EXPECT_EQ(parseCashAmount("1,5", pt), 1.5);
    EXPECT_EQ(parseCashAmount("1.234,50", pt), 1234.5);
    // A space is accepted between groups as well, although the group mark here is ".".
    EXPECT_EQ(parseCashAmount("1 234,5", pt), 1234.5);
    EXPECT_EQ(parseCashAmount("1,234.50", pt), std::nullopt);
}

TEST(CashMovementTotalsTest, AddEachKindSoTheClosingRowsSumToTheExpectedCash) {
    // By hand: 100 + 500 - 40 + 55 - 20 - 100 = 495. The pay-ins are 50 + 5, and the pay-out given
    // as the text "20" counts like a number.
    const CashSessionView session = CashSessionView::fromJson(Json::parse(R"({
        "id": 1, "status": "closed", "opening_float": 100, "expected_cash": 495,
        "summary": {"cash_sales": 500, "cash_refunds": 40},
        "movements": [{"type": "pay_in", "amount": 50}, {"type": "pay_out", "amount": "20"},
                      {"type": "drop", "amount": 100}, {"type": "pay_in", "amount": 5}]})"));
    const CashMovementTotals moved = CashMovementTotals::of(session.movements);
    EXPECT_EQ(moved, (CashMovementTotals{.payIn = 55, .payOut = 20, .drops = 100}));
    EXPECT_EQ(session.openingFloat + 500 - 40 + moved.payIn - moved.payOut - moved.drops,
              *session.expectedCash);
}

TEST(CashSessionViewTest, DecodesTolerantFieldsAndRefusesBadStrictOnes) {
    // One broken or odd value per field, to show that each is handled by itself and the rest of
    // the shift is still read. The numeric id becomes text, and a null reason is accepted.
    const CashSessionView session = CashSessionView::fromJson(Json::parse(R"({
        "id": 42, "status": "open", "opening_float": "12.50", "counted_cash": "lots",
        "opened_at": "2025-03-01T09:30:00Z", "closed_at": "not a time",
        "summary": [1], "movements": [7, {"type": "pay_out", "amount": "3", "reason": null}],
        "review_status": "pending", "opened_by": {"role": "x"}})"));
    EXPECT_EQ(session.id, "42");
    EXPECT_TRUE(session.isOpen());
    EXPECT_TRUE(session.awaitsReview());
    EXPECT_DOUBLE_EQ(session.openingFloat, 12.5);
    // A counted amount that cannot be read stays unknown, whereas the opening float falls back to
    // 0, as checked further down.
    EXPECT_EQ(session.countedCash, std::nullopt);
    EXPECT_TRUE(session.openedAt.has_value());
    EXPECT_FALSE(session.closedAt.has_value());
    EXPECT_FALSE(session.summary.has_value()) << "a summary that is not an object is dropped";
    ASSERT_EQ(session.movements.size(), 1u) << "the number in the list is skipped";
    EXPECT_EQ(session.movements[0].type, "pay_out");
    EXPECT_DOUBLE_EQ(session.movements[0].amount, 3.0);
    EXPECT_EQ(session.openedByName, std::string()) << "an opened_by object without a name reads empty";

    EXPECT_DOUBLE_EQ(
        CashSessionView::fromJson(Json::parse(R"({"id":"a","opening_float":"abc"})")).openingFloat, 0.0);
    // These fields are strict, and one bad value refuses the whole shift: an id that is missing,
    // null or empty, or a review or reason field that is not text.
    for (const char* bad :
         {R"({"status":"open"})", R"({"id":null})", R"({"id":""})", R"({"id":"a","review_status":3})",
          R"({"id":"a","review_note":{}})", R"({"id":"a","movements":[{"type":"drop","reason":5}]})"}) {
        EXPECT_THROW(CashSessionView::fromJson(Json::parse(bad)), JsonDecodeError) << bad;
    }
}

TEST(CashRequestReferencesTest, ALostRequestSentAgainUnchangedKeepsItsReference) {
    int next = 0;
    // A counter in place of random references, so each new one differs from those before it.
    CashRequestReferences references([&next] { return "ref-" + std::to_string(++next); });
    const std::string first = references.referenceFor("movement|s1|pay_in|10|");
    // false means that no answer came. The reference is then kept for the same request text, so
    // that a repeat can be recognised as the same request.
    references.settle(first, false);
    EXPECT_EQ(references.referenceFor("movement|s1|pay_in|10|"), first)
        << "the same request after a lost answer";
    references.settle(first, false);
    // Only one lost request is remembered. Asking for 11 takes the place of the 10, which
    // therefore gets a new reference when it is asked for again.
    const std::string other = references.referenceFor("movement|s1|pay_in|11|");
    EXPECT_NE(other, first) << "other values start a new reference";
    references.settle(other, false);
    EXPECT_NE(references.referenceFor("movement|s1|pay_in|10|"), first) << "the lost one was replaced";

    const std::string answered = references.referenceFor("close|s1|5");
    references.settle(answered, true);
    EXPECT_NE(references.referenceFor("close|s1|5"), answered) << "an answered request is not repeated";
}

TEST(CashFigureTextTest, SignsTonesAndTheMissingValue) {
    // The second argument asks for signs and tones: with it 12.5 reads "+12.50" and is positive,
    // without it plain "12.50". Zero stays normal, and a missing value becomes a dash.
    const CashFigure negative = cashFigure(-12.5, true, "en");
    EXPECT_EQ(negative.text, QStringLiteral("-12.50"));
    EXPECT_EQ(negative.tone, CashFigureTone::negative);
    const CashFigure positive = cashFigure(12.5, true, "en");
    EXPECT_EQ(positive.text, QStringLiteral("+12.50"));
    EXPECT_EQ(positive.tone, CashFigureTone::positive);
    EXPECT_EQ(cashFigure(0.0, true, "en").tone, CashFigureTone::normal);
    EXPECT_EQ(cashFigure(12.5, false, "en").text, QStringLiteral("12.50"));
    EXPECT_EQ(cashFigure(std::nullopt, true, "en").text, QString(QChar(0x2014)));
    // 1234.125 is exact in binary and so a true tie, which is rounded up to .13; rounding to the
    // even digit would give .12.
    EXPECT_EQ(cashMoneyText(1234.125, "en"), QStringLiteral("1,234.13"));
}

}  // namespace
}  // namespace nelvo
