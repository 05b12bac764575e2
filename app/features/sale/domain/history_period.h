#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace nelvo {

// The periods the cart history offers, in the order of its drop-down.
enum class HistoryDateFilter { today, yesterday, week, month, year, custom };

inline constexpr HistoryDateFilter kHistoryDateFilters[] = {
    HistoryDateFilter::today, HistoryDateFilter::yesterday, HistoryDateFilter::week,
    HistoryDateFilter::month, HistoryDateFilter::year,      HistoryDateFilter::custom};

// Half-open [start, end) of local times: the form sales are filtered by.
struct HistoryTimeRange {
    QDateTime start;
    QDateTime end;

    bool contains(const QDateTime& time) const { return start <= time && time < end; }
    bool operator==(const HistoryTimeRange&) const = default;
};

// Both days included: the form the range sheet edits and the history shows.
struct HistoryDayRange {
    QDate first;
    QDate last;

    bool operator==(const HistoryDayRange&) const = default;
};

// Days are calendar days: a period starts and ends at local midnight even across a daylight-saving
// change, where adding 24 hours would land on 23:00 or 01:00.
QDateTime historyLocalMidnight(const QDate& day);

// The period of `filter` on the day of `now`; `custom` falls back on today without a stored range.
HistoryTimeRange resolveHistoryRange(HistoryDateFilter filter, const std::optional<HistoryTimeRange>& custom,
                                     const QDateTime& now);

// [first day 00:00, the day after the last day 00:00).
HistoryTimeRange historyExclusiveRange(const HistoryDayRange& days);

// The days a stored range covers; none gives [today, today]. An end that is not after the first
// day's midnight gives a one-day range.
HistoryDayRange historyInclusiveRange(const std::optional<HistoryTimeRange>& range, const QDate& today);

// Day "/" month, two spaces, hour ":" minute, all two digits, 24-hour clock.
QString formatSaleTime(const QDateTime& soldAt);

// The quick presets of the range sheet, in the order of its chips; each ends today.
enum class HistoryQuickRangePreset { today, last7Days, last30Days, thisMonth, thisYear };

inline constexpr HistoryQuickRangePreset kHistoryQuickRangePresets[] = {
    HistoryQuickRangePreset::today, HistoryQuickRangePreset::last7Days, HistoryQuickRangePreset::last30Days,
    HistoryQuickRangePreset::thisMonth, HistoryQuickRangePreset::thisYear};

HistoryDayRange historyPresetRange(HistoryQuickRangePreset preset, const QDate& today);

// What the range sheet edits: two days and which of them the next calendar tap sets. The start
// never lies after the end.
class HistoryRangePicker {
public:
    explicit HistoryRangePicker(HistoryDayRange initial);

    const HistoryDayRange& range() const { return range_; }
    bool pickingEnd() const { return pickingEnd_; }

    void pickStart() { pickingEnd_ = false; }
    void pickEnd() { pickingEnd_ = true; }
    // A tap on `day` in the calendar.
    void tap(const QDate& day);
    void applyPreset(HistoryQuickRangePreset preset, const QDate& today);
    bool isPresetSelected(HistoryQuickRangePreset preset, const QDate& today) const;

private:
    HistoryDayRange range_;
    bool pickingEnd_ = false;
};

}  // namespace nelvo
