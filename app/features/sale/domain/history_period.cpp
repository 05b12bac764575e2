/*
 * Converts between the half-open time range used for filtering and the inclusive days of the range
 * sheet, and keeps the picker's selection. historyExclusiveRange and historyInclusiveRange undo
 * each other as long as the last day is not before the first.
 */
#include "features/sale/domain/history_period.h"

#include <algorithm>

namespace nelvo {

QDateTime historyLocalMidnight(const QDate& day) {
    return day.startOfDay(Qt::LocalTime);
}

HistoryTimeRange resolveHistoryRange(HistoryDateFilter filter, const std::optional<HistoryTimeRange>& custom,
                                     const QDateTime& now) {
    const QDate today = now.toLocalTime().date();
    const QDateTime tomorrow = historyLocalMidnight(today.addDays(1));
    switch (filter) {
        case HistoryDateFilter::yesterday:
            return {historyLocalMidnight(today.addDays(-1)), historyLocalMidnight(today)};
        case HistoryDateFilter::week:
            // dayOfWeek is 1 on Monday, so a Thursday (4) goes back 3 days to Monday.
            return {historyLocalMidnight(today.addDays(-(today.dayOfWeek() - 1))), tomorrow};
        case HistoryDateFilter::month:
            return {historyLocalMidnight(QDate(today.year(), today.month(), 1)), tomorrow};
        case HistoryDateFilter::year:
            return {historyLocalMidnight(QDate(today.year(), 1, 1)), tomorrow};
        case HistoryDateFilter::custom:
            if (custom) {
                return *custom;
            }
            break;
        case HistoryDateFilter::today:
            break;
    }
    return {historyLocalMidnight(today), tomorrow};
}

HistoryTimeRange historyExclusiveRange(const HistoryDayRange& days) {
    return {historyLocalMidnight(days.first), historyLocalMidnight(days.last.addDays(1))};
}

HistoryDayRange historyInclusiveRange(const std::optional<HistoryTimeRange>& range, const QDate& today) {
    if (!range) {
        return {today, today};
    }
    const QDate first = range->start.toLocalTime().date();
    const QDate endDay = range->end.toLocalTime().date();
    // The end is exclusive: 3 May 00:00 to 6 May 00:00 gives 3 to 5 May. Its time of day is
    // ignored, so an end at 6 May 15:00 gives the same days.
    return {first, endDay > first ? endDay.addDays(-1) : first};
}

QString formatSaleTime(const QDateTime& soldAt) {
    return soldAt.toLocalTime().toString(QStringLiteral("dd/MM  HH:mm"));
}

HistoryDayRange historyPresetRange(HistoryQuickRangePreset preset, const QDate& today) {
    switch (preset) {
        case HistoryQuickRangePreset::last7Days:
            // Today is one of the seven days, hence 6 back.
            return {today.addDays(-6), today};
        case HistoryQuickRangePreset::last30Days:
            return {today.addDays(-29), today};
        case HistoryQuickRangePreset::thisMonth:
            return {QDate(today.year(), today.month(), 1), today};
        case HistoryQuickRangePreset::thisYear:
            return {QDate(today.year(), 1, 1), today};
        case HistoryQuickRangePreset::today:
            break;
    }
    return {today, today};
}

HistoryRangePicker::HistoryRangePicker(HistoryDayRange initial) : range_(initial) {
    // A reversed initial range shrinks to its first day.
    if (range_.last < range_.first) {
        range_.last = range_.first;
    }
}

void HistoryRangePicker::tap(const QDate& day) {
    if (!pickingEnd_) {
        range_.first = day;
        // A start after the present end pulls the end along: tapping 12 in 5 to 9 gives 12 to 12,
        // while tapping 7 gives 7 to 9.
        range_.last = std::max(range_.last, day);
        pickingEnd_ = true;
        return;
    }
    // A day before the start moves the start instead, which keeps the order. pickingEnd_ stays set
    // until pickStart is called.
    if (day < range_.first) {
        range_.first = day;
    } else {
        range_.last = day;
    }
}

void HistoryRangePicker::applyPreset(HistoryQuickRangePreset preset, const QDate& today) {
    // Which end the next tap sets is left as it was.
    range_ = historyPresetRange(preset, today);
}

bool HistoryRangePicker::isPresetSelected(HistoryQuickRangePreset preset, const QDate& today) const {
    // Only the days count, so several presets can match at once, as today, thisMonth and thisYear
    // do on 1 January.
    return range_ == historyPresetRange(preset, today);
}

}  // namespace nelvo
