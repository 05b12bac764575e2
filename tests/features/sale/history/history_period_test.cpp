/*
 * Checks how filters, day ranges and the range picker turn calendar days into time ranges. A time
 * range runs from local midnight on its first day up to, but not including, the midnight after its
 * last day. A day range names both of its days, and the tests convert between the two forms in
 * both directions. The current day or time is passed in, so results do not depend on when the
 * tests run.
 */
#include "features/sale/domain/history_period.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace nelvo {
namespace {

// Built in local time, so under a LocalZone it names a moment in that zone.
QDateTime at(int y, int m, int d, int h = 12, int min = 0, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::LocalTime);
}

// The device's time zone for one test.
class LocalZone {
public:
    // Whether TZ was set is kept apart from its value, because an unset variable and an empty one
    // both read back as empty bytes. The C library takes up the new zone when tzset is called.
    explicit LocalZone(const char* zone) : previous_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone() {
        // A variable that was not set is removed again: left empty, it would mean UTC to the C
        // library. The environment belongs to the whole process, so without this later tests would
        // run in the wrong zone.
        if (had_) {
            qputenv("TZ", previous_);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }

private:
    QByteArray previous_;
    bool had_;
};

TEST(HistoryPeriod, EachFilterCoversItsCalendarDays) {
    struct Case {
        const char* name;
        HistoryDateFilter filter;
        QDateTime now;
        QDate first;
        QDate last;
    };
    const Case cases[] = {
        // 14 June 2026 is a Sunday: the week began on Monday 8 June.
        {"week on a Sunday", HistoryDateFilter::week, at(2026, 6, 14), QDate(2026, 6, 8), QDate(2026, 6, 14)},
        {"week on a Monday", HistoryDateFilter::week, at(2026, 6, 8, 0, 0), QDate(2026, 6, 8),
         QDate(2026, 6, 8)},
        {"month on its first day", HistoryDateFilter::month, at(2026, 7, 1, 23, 59), QDate(2026, 7, 1),
         QDate(2026, 7, 1)},
        {"year on 1 January", HistoryDateFilter::year, at(2026, 1, 1), QDate(2026, 1, 1), QDate(2026, 1, 1)},
        {"year later on", HistoryDateFilter::year, at(2026, 8, 14), QDate(2026, 1, 1), QDate(2026, 8, 14)},
        {"yesterday", HistoryDateFilter::yesterday, at(2026, 3, 1, 0, 5), QDate(2026, 2, 28),
         QDate(2026, 2, 28)},
        {"today", HistoryDateFilter::today, at(2026, 3, 1, 23, 59, 59), QDate(2026, 3, 1), QDate(2026, 3, 1)},
        {"custom without a range is today", HistoryDateFilter::custom, at(2026, 3, 5), QDate(2026, 3, 5),
         QDate(2026, 3, 5)},
    };
    for (const Case& c : cases) {
        const HistoryTimeRange range = resolveHistoryRange(c.filter, std::nullopt, c.now);
        // The end is the midnight after the last day: for Sunday 14 June the week runs from 8 June
        // 00:00 to 15 June 00:00, and for 1 March at 00:05 yesterday runs from 28 February 00:00
        // to 1 March 00:00.
        EXPECT_EQ(range.start, at(c.first.year(), c.first.month(), c.first.day(), 0, 0)) << c.name;
        EXPECT_EQ(range.end, historyLocalMidnight(c.last.addDays(1))) << c.name;
    }
}

TEST(HistoryPeriod, ACustomRangeIncludesItsLastDayToMidnight) {
    const HistoryTimeRange range = historyExclusiveRange({QDate(2026, 6, 20), QDate(2026, 6, 21)});
    EXPECT_TRUE(range.contains(at(2026, 6, 20, 0, 0, 0)));
    EXPECT_TRUE(range.contains(at(2026, 6, 21, 23, 59, 59)));
    EXPECT_FALSE(range.contains(at(2026, 6, 22, 0, 0, 0)));
    EXPECT_FALSE(range.contains(at(2026, 6, 19, 23, 59, 59)));
    // A custom range that was already chosen comes back unchanged, whatever the current time is.
    EXPECT_EQ(resolveHistoryRange(HistoryDateFilter::custom, range, at(2026, 8, 1)), range);

    // Back to days for the sheet and the range text.
    EXPECT_EQ(historyInclusiveRange(range, QDate(2026, 8, 1)),
              (HistoryDayRange{QDate(2026, 6, 20), QDate(2026, 6, 21)}));
    // Without a range, the day passed in stands for both ends.
    EXPECT_EQ(historyInclusiveRange(std::nullopt, QDate(2026, 8, 1)),
              (HistoryDayRange{QDate(2026, 8, 1), QDate(2026, 8, 1)}));
    // The exclusive end is 21 June at 00:00, yet it must read back as 20 June, or each round trip
    // would add a day.
    const HistoryTimeRange oneDay = historyExclusiveRange({QDate(2026, 6, 20), QDate(2026, 6, 20)});
    EXPECT_EQ(historyInclusiveRange(oneDay, QDate(2026, 8, 1)),
              (HistoryDayRange{QDate(2026, 6, 20), QDate(2026, 6, 20)}));
}

// Across the change to summer time a day has 23 hours: counting in hours would start the range at
// 23:00 or end it at 01:00.
TEST(HistoryPeriod, RangesAcrossADaylightSavingChangeStartAndEndAtLocalMidnight) {
    // Set before any time is built, so that the midnights below are all Berlin ones.
    const LocalZone zone("Europe/Berlin");
    // Summer time began on Sunday 29 March 2026.
    const HistoryTimeRange custom = historyExclusiveRange({QDate(2026, 3, 28), QDate(2026, 3, 30)});
    EXPECT_EQ(custom.start.time(), QTime(0, 0));
    EXPECT_EQ(custom.end.date(), QDate(2026, 3, 31));
    EXPECT_EQ(custom.end.time(), QTime(0, 0));
    // The three days last 24 + 23 + 24 = 71 hours, which is 255'600 seconds.
    EXPECT_EQ(custom.start.secsTo(custom.end), 3 * 24 * 3600 - 3600);

    // Yesterday is the short day itself. Going back 24 hours from midnight on 30 March would land
    // on 28 March at 23:00.
    const HistoryTimeRange yesterday =
        resolveHistoryRange(HistoryDateFilter::yesterday, std::nullopt, at(2026, 3, 30, 9));
    EXPECT_EQ(yesterday.start, at(2026, 3, 29, 0, 0));
    EXPECT_EQ(yesterday.end, at(2026, 3, 30, 0, 0));
    // 31 March is a Tuesday, so the week starts the day before, just after the change.
    const HistoryTimeRange week =
        resolveHistoryRange(HistoryDateFilter::week, std::nullopt, at(2026, 3, 31, 9));
    EXPECT_EQ(week.start, at(2026, 3, 30, 0, 0));

    // Seven days counting 2 April itself reach back to 27 March, across the change.
    const HistoryDayRange preset = historyPresetRange(HistoryQuickRangePreset::last7Days, QDate(2026, 4, 2));
    EXPECT_EQ(preset.first, QDate(2026, 3, 27));
    EXPECT_EQ(historyExclusiveRange(preset).start.time(), QTime(0, 0));
}

TEST(HistoryPeriod, SaleTimesShowDayMonthAndA24HourClock) {
    EXPECT_EQ(formatSaleTime(at(2026, 11, 9, 8, 3)), QStringLiteral("09/11  08:03"));
    EXPECT_EQ(formatSaleTime(at(2026, 3, 5, 14, 7)), QStringLiteral("05/03  14:07"));
}

TEST(HistoryRangePicker, TapsMoveTheEndBeingPicked) {
    struct Step {
        bool pickEndFirst;
        std::vector<QDate> taps;
        HistoryDayRange expected;
        bool endPickedAfter;
    };
    const HistoryDayRange initial{QDate(2026, 8, 4), QDate(2026, 8, 9)};
    // A tap on the start moves on to the end, so a second tap sets the end. While the end is being
    // picked, a tap before the start moves the start instead: 1 August replaces 4 August and 9
    // August stays. The end is still the one being picked, so a tap on 20 August then sets it.
    const Step steps[] = {
        {false, {QDate(2026, 8, 2)}, {QDate(2026, 8, 2), QDate(2026, 8, 9)}, true},
        {false, {QDate(2026, 8, 2), QDate(2026, 8, 12)}, {QDate(2026, 8, 2), QDate(2026, 8, 12)}, true},
        // A start after the end drags the end along.
        {false, {QDate(2026, 8, 15)}, {QDate(2026, 8, 15), QDate(2026, 8, 15)}, true},
        {true, {QDate(2026, 8, 1)}, {QDate(2026, 8, 1), QDate(2026, 8, 9)}, true},
        {true, {QDate(2026, 8, 1), QDate(2026, 8, 20)}, {QDate(2026, 8, 1), QDate(2026, 8, 20)}, true},
        {false, {}, initial, false},
    };
    for (const Step& step : steps) {
        HistoryRangePicker picker(initial);
        if (step.pickEndFirst) {
            picker.pickEnd();
        }
        for (const QDate& day : step.taps) {
            picker.tap(day);
        }
        EXPECT_EQ(picker.range(), step.expected) << step.taps.size() << " taps";
        EXPECT_EQ(picker.pickingEnd(), step.endPickedAfter);
        // Whatever the order of taps, the first day may not come after the last.
        EXPECT_LE(picker.range().first, picker.range().last);
    }
}

TEST(HistoryRangePicker, PresetsEndTodayAndShowAsSelected) {
    const QDate today(2026, 8, 14);
    // Today counts as one of the days: 8 to 14 August makes seven, and 16 July to 14 August makes
    // thirty.
    EXPECT_EQ(historyPresetRange(HistoryQuickRangePreset::last7Days, today),
              (HistoryDayRange{QDate(2026, 8, 8), today}));
    EXPECT_EQ(historyPresetRange(HistoryQuickRangePreset::last30Days, today),
              (HistoryDayRange{QDate(2026, 7, 16), today}));
    // February 2026 has 28 days: 20 days from the 9th on and 10 in March make thirty.
    EXPECT_EQ(historyPresetRange(HistoryQuickRangePreset::last30Days, QDate(2026, 3, 10)),
              (HistoryDayRange{QDate(2026, 2, 9), QDate(2026, 3, 10)}));
    EXPECT_EQ(historyPresetRange(HistoryQuickRangePreset::thisMonth, today),
              (HistoryDayRange{QDate(2026, 8, 1), today}));

    HistoryRangePicker picker({QDate(2026, 8, 4), QDate(2026, 8, 9)});
    picker.pickEnd();
    picker.applyPreset(HistoryQuickRangePreset::thisYear, today);
    EXPECT_EQ(picker.range(), (HistoryDayRange{QDate(2026, 1, 1), today}));
    EXPECT_TRUE(picker.pickingEnd());  // a preset leaves the end being picked alone
    EXPECT_TRUE(picker.isPresetSelected(HistoryQuickRangePreset::thisYear, today));
    EXPECT_FALSE(picker.isPresetSelected(HistoryQuickRangePreset::thisMonth, today));

    // On the first of a month two chips show as selected.
    HistoryRangePicker first({QDate(2026, 9, 1), QDate(2026, 9, 1)});
    // Selection follows from the range, not from a tapped chip: 1 September alone is both today
    // and the month so far.
    EXPECT_TRUE(first.isPresetSelected(HistoryQuickRangePreset::today, QDate(2026, 9, 1)));
    EXPECT_TRUE(first.isPresetSelected(HistoryQuickRangePreset::thisMonth, QDate(2026, 9, 1)));
}

}  // namespace
}  // namespace nelvo
