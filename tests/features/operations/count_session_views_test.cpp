/*
 * Checks how a count session, its events and its action buttons are turned into the values a
 * screen shows. A small builder makes a session, the view functions turn it into ready texts,
 * tones and fill ratios, and the tests compare those. Labels and decimal marks depend on the
 * localization object and the format context, so each test picks its own language. Nothing is
 * shared between the tests.
 */
#include "features/operations/presentation/components/counting/count_session_views.h"
#include "core/format/date_time_format.h"
#include "features/operations/presentation/components/counting/inventory_count_labels.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

#include <string>
#include <vector>

namespace nelvo {
namespace {

// Status and remaining lines are parameters because the tests below use them to choose which
// buttons appear; the fixed name and number come back unchanged in the header test.
InventoryCountSessionRecord sessionAt(const std::string& status, std::int64_t remainingLines) {
    InventoryCountSessionRecord session;
    session.id = "s1";
    session.name = "Shelf A";
    session.sessionNumber = "CNT-0007";
    session.status = status;
    session.remainingLines = remainingLines;
    return session;
}

TEST(CountSessionViewsTest, HeaderShowsTheSessionFiguresInWholeNumbers) {
    const AppLocalizationsEn t;
    InventoryCountSessionRecord session = sessionAt("pending_review", 0);
    session.progressPercentage = 130;  // the service can count past the scope
    // A half rounds up, so 92.5 must read 93%. Cutting off the fraction would give 92%.
    session.accuracyPercentage = 92.5;
    session.discrepancyLines = 3;
    // 5430 seconds are 3600 + 1830, which is one hour, 30 minutes and 30 seconds; the last 30
    // seconds are dropped.
    session.durationSeconds = 5430;

    const CountSessionHeaderView view = countSessionHeaderView(session, t);
    EXPECT_EQ(view.name, QStringLiteral("Shelf A"));
    EXPECT_EQ(view.number, QStringLiteral("CNT-0007"));
    EXPECT_EQ(view.statusLabel, QStringLiteral("Pending review"));
    EXPECT_EQ(view.tone, OperationsTone::violet);
    // The text keeps the real 130, while the fill stops at 1.0 so that the bar can't run past its
    // track.
    EXPECT_EQ(view.progressText, QStringLiteral("130%"));
    EXPECT_DOUBLE_EQ(view.progressFill, 1.0);
    EXPECT_EQ(view.accuracyText, QStringLiteral("93%"));
    EXPECT_EQ(view.discrepanciesText, QStringLiteral("3"));
    EXPECT_EQ(view.durationText, QStringLiteral("1h 30m"));
}

TEST(CountSessionViewsTest, EventRowsJoinWhoAndWhenAndShowOnlyAMovedQuantity) {
    const AppLocalizationsFr t;
    FormatContext format;
    format.locale = NelvoLocale{"fr"};
    const DateTime at = DateTime::fromMillisecondsSinceEpoch(1767000000000, true);
    const struct {
        std::optional<std::string> actor;
        std::optional<DateTime> occurredAt;
        double delta;
        QString meta;
        bool quantityShown;
    } cases[] = {
        {"Amina", at, 1.5, QStringLiteral("Amina · ") + formatDateTime(format, at), true},
        {"Amina", std::nullopt, 0, QStringLiteral("Amina"), false},
        {std::string(), at, -2, formatDateTime(format, at), true},
        {std::nullopt, std::nullopt, 0, QString(), false},
    };
    for (const auto& c : cases) {
        const InventoryCountEventRecord event{.eventType = "count_updated",
                                              .actorName = c.actor,
                                              .quantityDelta = c.delta,
                                              .occurredAt = c.occurredAt};
        const CountEventRowView view = countEventRowView(event, t, format);
        EXPECT_EQ(view.label, t.inventoryCountEventCountUpdated());
        EXPECT_EQ(view.meta, c.meta) << c.actor.value_or("-");
        EXPECT_EQ(!view.quantity.isEmpty(), c.quantityShown) << c.delta;
    }
    const InventoryCountEventRecord moved{.eventType = "scan_matched", .quantityDelta = 1.5};
    EXPECT_EQ(countEventRowView(moved, t, format).quantity, QStringLiteral("1,5"))
        << "the shop's decimal comma";
    // A type without a label of its own falls back to the raw word with its underscores turned
    // into spaces, so a new kind of event still reads as words.
    const InventoryCountEventRecord unknown{.eventType = "line_recounted"};
    EXPECT_EQ(countEventRowView(unknown, t, format).label, QStringLiteral("line recounted"));
}

std::vector<QString> namesOf(const std::vector<CountActionButtonView>& buttons) {
    std::vector<QString> names;
    for (const CountActionButtonView& button : buttons) {
        names.push_back(button.name);
    }
    return names;
}

TEST(CountSessionViewsTest, ActionButtonsFollowTheStatusAndOnlyTheReportStaysOpenWhileBusy) {
    const AppLocalizationsEn t;
    const std::vector<CountActionButtonView> review =
        countActionButtons(true, sessionAt("pending_review", 0), false, t);
    // The order matters as well as the set: the names are compared in the sequence in which the
    // buttons are returned.
    EXPECT_EQ(namesOf(review), (std::vector<QString>{"approve", "reject", "cancel", "report"}));
    EXPECT_EQ(review[0].variant, NelvoButtonVariant::primary);
    EXPECT_EQ(review[0].text, t.inventoryCountApproveAdjustments());
    EXPECT_EQ(review[1].variant, NelvoButtonVariant::secondary);

    // The third argument marks the session as busy. The buttons stay the same in number and order,
    // so the row doesn't jump while a request runs; they just become disabled.
    const std::vector<CountActionButtonView> busy = countActionButtons(true, sessionAt("active", 0), true, t);
    EXPECT_EQ(namesOf(busy), (std::vector<QString>{"pause", "complete", "cancel", "report"}));
    for (const CountActionButtonView& button : busy) {
        EXPECT_EQ(button.enabled, button.action == CountSessionAction::viewReport)
            << button.name.toStdString();
        EXPECT_EQ(button.icon, countActionIcon(button.action));
    }
    EXPECT_EQ(busy[2].variant, NelvoButtonVariant::ghost);

    // Without the right to manage, even a draft with four lines left offers the report alone, and
    // it is enabled.
    const std::vector<CountActionButtonView> viewer =
        countActionButtons(false, sessionAt("draft", 4), false, t);
    EXPECT_EQ(namesOf(viewer), (std::vector<QString>{"report"}));
    EXPECT_TRUE(viewer[0].enabled);
}

}  // namespace
}  // namespace nelvo
