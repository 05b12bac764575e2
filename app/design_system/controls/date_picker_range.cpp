/*
 * Works out the span of dates to offer from the current time, then moves the opening date into
 * that span.
 */
#include "design_system/controls/date_picker_range.h"

namespace nelvo {

DatePickerRequest datePickerRequestFor(const std::optional<QDate>& value, const QDateTime& now) {
    DatePickerRequest request;
    request.firstDate = QDate(2000, 1, 1);
    request.lastDate = now.addSecs(315'360'000).date();
    // A missing value and an invalid QDate are treated alike.
    QDate initial = value && value->isValid() ? *value : now.date();
    if (initial < request.firstDate) {
        initial = request.firstDate;
    } else if (initial > request.lastDate) {
        initial = request.lastDate;
    }
    request.initialDate = initial;
    return request;
}

}  // namespace nelvo
