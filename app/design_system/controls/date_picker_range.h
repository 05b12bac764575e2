#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

namespace nelvo {

// The dates the picker offers and the date it opens on.
struct DatePickerRequest {
    QDate firstDate;
    QDate lastDate;
    QDate initialDate;
    bool operator==(const DatePickerRequest&) const = default;
};

// From 1 January 2000 to 315,360,000 seconds (3,650 days) after `now`, opening on `value` or on
// the day of `now`. A value outside the range opens the picker on the nearest date inside it.
DatePickerRequest datePickerRequestFor(const std::optional<QDate>& value, const QDateTime& now);

}  // namespace nelvo
