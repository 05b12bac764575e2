/*
 * Works out, without any widget, what an exchange-rate list and its editor show and send. Counting
 * and filtering read the caller's entries and return a summary or copies, so the source list never
 * changes. Editing runs the other way: a stored double becomes text, the text is checked and
 * parsed, and rateEditorBody turns the raw field values into JSON. RateSelection alone keeps state
 * between calls.
 */
#include "features/analytics/presentation/exchange_rates_view.h"

#include "core/text/numeric_text.h"
#include "core/time/date_time.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace nelvo {

ExchangeRateStats exchangeRateStats(const std::vector<ExchangeRateEntry>& entries) {
    ExchangeRateStats stats;
    stats.total = entries.size();
    for (const ExchangeRateEntry& entry : entries) {
        if (entry.status == "active") {
            ++stats.active;
        }
        // Once a pair is held, later defaults are passed over: USD/MWK followed by EUR/MWK still
        // gives "USD/MWK".
        if (entry.isDefault && stats.defaultPair.isEmpty()) {
            stats.defaultPair =
                QString::fromStdString(entry.baseCurrencyCode + "/" + entry.quoteCurrencyCode);
        }
    }
    if (stats.defaultPair.isEmpty()) {
        stats.defaultPair = QStringLiteral("\u2014");
    }
    return stats;
}

std::vector<ExchangeRateEntry> filterExchangeRates(const std::vector<ExchangeRateEntry>& entries,
                                                   const std::optional<std::string>& status,
                                                   const QString& search) {
    const QString needle = search.trimmed().toLower();
    std::vector<ExchangeRateEntry> kept;
    for (const ExchangeRateEntry& entry : entries) {
        if (status && entry.status != *status) {
            continue;
        }
        // A blank search skips this test, so the status filter alone decides.
        if (!needle.isEmpty()) {
            auto has = [&needle](const std::string& text) {
                return QString::fromStdString(text).toLower().contains(needle);
            };
            const bool found = has(entry.baseCurrencyCode) || has(entry.quoteCurrencyCode) ||
                               has(entry.source) || (entry.notes && has(*entry.notes));
            if (!found) {
                continue;
            }
        }
        kept.push_back(entry);
    }
    return kept;
}

// Choosing an identifier again after removal puts it last: toggling a, b, a, a leaves b, a.
void RateSelection::toggle(const std::string& id) {
    const auto found = std::find(ids_.begin(), ids_.end(), id);
    if (found == ids_.end()) {
        ids_.push_back(id);
    } else {
        ids_.erase(found);
    }
}

bool RateSelection::contains(const std::string& id) const {
    return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

QString rateEditorText(double rate) {
    std::array<char, 64> buffer{};
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // whatever the locale, so 0.1 stays "0.1".
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), rate);
    if (error != std::errc()) {
        return QString::number(rate);
    }
    QString text = QString::fromLatin1(buffer.data(), int(end - buffer.data()));
    // 1500 becomes "1500.0", while 1e+30 is left alone because ".0" after an exponent would not be
    // a number.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

bool rateFieldMissing(const QString& text) {
    return text.trimmed().isEmpty();
}

std::optional<double> parsedPositiveRate(const QString& text) {
    const std::optional<double> value = parseFiniteNumericText(text.toStdString());
    // The negated comparison turns away zero and negatives, and would turn away NaN too.
    if (!value || !(*value > 0)) {
        return std::nullopt;
    }
    return value;
}

QDate rateEditorLastDate(const QDate& today) {
    return today.addDays(1825);
}

Json rateEditorBody(const RateEditorValues& values) {
    Json body = Json::object();
    body["base_currency"] = values.base.trimmed().toUpper().toStdString();
    body["quote_currency"] = values.quote.trimmed().toUpper().toStdString();
    // Text that does not parse would go out as a rate of 0, which is why validation has to come
    // first.
    body["rate"] = parsedPositiveRate(values.rate).value_or(0);
    body["status"] = values.active ? "active" : "inactive";
    body["is_default"] = values.isDefault;
    if (values.effective) {
        // The stored instant is compared by its local day: 23:30 UTC on the 1st is the 2nd at
        // UTC+2, so choosing the 2nd keeps it.
        const bool dayKept =
            values.keptEffective && values.keptEffective->toLocal().toQDateTime().date() == *values.effective;
        body["effective_at"] =
            dayKept ? values.keptEffective->toIso8601String()
                    : DateTime::fromQDateTime(values.effective->startOfDay()).toIso8601String();
    }
    const QString notes = values.notes.trimmed();
    if (!notes.isEmpty()) {
        body["notes"] = notes.toStdString();
    }
    return body;
}

}  // namespace nelvo
