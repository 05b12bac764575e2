/*
 * Checks how a customer's balances and an overdue flag become the texts and tones of a debt card,
 * without building a widget. The helper makes a customer from a debt and a prepaid amount in minor
 * units, and debtCardView turns it into a plain value that the tests compare. The three tiles are
 * read by position: debt, prepaid, then net.
 */
#include "features/customers/presentation/widgets/debt_card_view.h"

#include "features/customers/presentation/widgets/customers_ui_kit.h"
#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QTimeZone>

#include "app_texts.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

PosCustomer customer(std::int64_t debt, std::int64_t prepaid) {
    PosCustomer c;
    c.id = "c1";
    // Lower case on purpose: the view has to show the initial as "A".
    c.name = "ada";
    c.customerCode = "C-001";
    c.debtBalanceMinor = debt;
    c.prepaidBalanceMinor = prepaid;
    // Net is prepaid minus debt, so a negative value means the customer owes: 1000 prepaid against
    // 5000 debt gives -4000.
    c.netBalanceMinor = prepaid - debt;
    return c;
}

TEST(DebtCardViewTest, TheToneBadgeAndTileColoursFollowTheBalances) {
    struct Case {
        const char* name;
        PosCustomer customer;
        bool overdue;
        DebtTone tone;
        QString badge;
        // An empty tone means the tile is not coloured, which is expected where its balance is
        // zero.
        std::optional<DebtTone> debtTile, prepaidTile, netTile;
    };
    const Case cases[] = {
        {"overdue debt", customer(5'000, 0), true, DebtTone::danger, QStringLiteral("Overdue"),
         DebtTone::danger, std::nullopt, DebtTone::danger},
        {"debt not yet due", customer(5'000, 1'000), false, DebtTone::warning, QStringLiteral("In debt"),
         DebtTone::danger, DebtTone::success, DebtTone::danger},
        {"prepaid only", customer(0, 2'500), false, DebtTone::success, QStringLiteral("Clear"), std::nullopt,
         DebtTone::success, DebtTone::success},
        {"nothing either way", customer(0, 0), false, DebtTone::success, QStringLiteral("Clear"),
         std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The overdue flag comes from the caller. The first two cases have the same debt, and the
        // flag alone moves the tone from warning to danger.
        const DebtCardView view = debtCardView(test::appTexts("en"), FormatContext{}, c.customer, c.overdue);
        EXPECT_EQ(view.tone, c.tone);
        EXPECT_EQ(view.badge, c.badge);
        EXPECT_EQ(view.initial, QStringLiteral("A"));
        EXPECT_EQ(view.tiles[0].tone, c.debtTile);
        EXPECT_EQ(view.tiles[1].tone, c.prepaidTile);
        EXPECT_EQ(view.tiles[2].tone, c.netTile);
    }
}

TEST(DebtCardViewTest, ANegativeNetBalanceShowsItsMinusBeforeTheMoney) {
    const FormatContext format{};
    const DebtCardView owing = debtCardView(test::appTexts("en"), format, customer(5'000, 1'000), false);
    // The net is -4000. The amount is formatted without its sign and the minus is put in front of
    // the whole text, so it also stands before a currency sign.
    EXPECT_EQ(owing.tiles[2].value, QStringLiteral("-") + customersMoney(format, 4'000));
    const DebtCardView ahead = debtCardView(test::appTexts("en"), format, customer(0, 1'000), false);
    EXPECT_EQ(ahead.tiles[2].value, customersMoney(format, 1'000));
}

TEST(DebtCardViewTest, TheOptionalRowsAppearOnlyWithWhatTheyShow) {
    PosCustomer plain = customer(5'000, 0);
    const DebtCardView bare = debtCardView(test::appTexts("en"), FormatContext{}, plain, false);
    EXPECT_FALSE(bare.utilization);
    EXPECT_FALSE(bare.due);
    EXPECT_FALSE(bare.overdueNote);
    EXPECT_FALSE(bare.creditDays);

    PosCustomer full = plain;
    // A limit of 4000 under a debt of 5000 is used to 125 percent, which the bar has to cap at
    // 1.0.
    full.creditLimitMinor = 4'000;
    full.debtDueDate = DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc()));
    full.creditDays = 30;
    const DebtCardView notDue = debtCardView(test::appTexts("en"), FormatContext{}, full, false);
    ASSERT_TRUE(notDue.utilization);
    // Over the limit: the bar is full and says so.
    EXPECT_EQ(notDue.utilization->tone, DebtTone::danger);
    EXPECT_DOUBLE_EQ(notDue.utilization->fraction, 1.0);
    ASSERT_TRUE(notDue.due);
    EXPECT_FALSE(notDue.due->isEmpty());
    EXPECT_FALSE(notDue.overdueNote);
    EXPECT_EQ(notDue.creditDays, QStringLiteral("30d credit"));

    // The same customer with the same due date: the note appears because of the flag, not because
    // the date is compared with a clock.
    const DebtCardView overdue = debtCardView(test::appTexts("en"), FormatContext{}, full, true);
    EXPECT_EQ(overdue.overdueNote, QStringLiteral("\u00b7 OVERDUE"));
}

}  // namespace
}  // namespace nelvo
