#pragma once

#include "core/json/json.h"
#include "features/analytics/domain/exchange_rate_entry.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The counters over the whole list: entries, the exactly "active" ones, and the first default
// pair ("USD/MWK") or "—".
struct ExchangeRateStats {
    std::size_t total = 0;
    std::size_t active = 0;
    QString defaultPair;
};
ExchangeRateStats exchangeRateStats(const std::vector<ExchangeRateEntry>& entries);

// The status filter (exact), then the search, trimmed and lower-cased, in the codes, the source
// and the notes; the list order is kept.
std::vector<ExchangeRateEntry> filterExchangeRates(const std::vector<ExchangeRateEntry>& entries,
                                                   const std::optional<std::string>& status,
                                                   const QString& search);

// The page's selection: identifiers in the order they were chosen.
class RateSelection {
public:
    void toggle(const std::string& id);
    void clear() { ids_.clear(); }
    bool contains(const std::string& id) const;
    bool empty() const { return ids_.empty(); }
    std::size_t size() const { return ids_.size(); }
    const std::vector<std::string>& ids() const { return ids_; }

private:
    std::vector<std::string> ids_;
};

// The rate editor's rules.
// The plain decimal text of a rate: a whole number shows one decimal place, nothing is grouped.
QString rateEditorText(double rate);
// "Required" for missing text; else none.
bool rateFieldMissing(const QString& text);
// The rate in the plain form the sheet reads it in (numberFieldRawText), when it is a number above
// 0.
std::optional<double> parsedPositiveRate(const QString& text);
// The latest effective date that can be picked: today plus 1,825 days.
QDate rateEditorLastDate(const QDate& today);

struct RateEditorValues {
    QString base;
    QString quote;
    QString rate;
    bool active = true;
    bool isDefault = false;
    std::optional<QDate> effective{};
    QString notes;
    // The instant the edited rate was stored with. While the chosen date is still the day it falls
    // on, it goes back unchanged: an edit of the rate alone must not move the rate's time to local
    // midnight.
    std::optional<DateTime> keptEffective{};
};
// The request body: codes trimmed and upper-cased, the rate as a number, the status, the default
// flag, the date only when set (the kept instant when the day is unchanged, else the chosen day's
// local midnight, ISO-8601) and the notes only when not blank.
// Call only with values that passed the validators.
Json rateEditorBody(const RateEditorValues& values);

}  // namespace nelvo
