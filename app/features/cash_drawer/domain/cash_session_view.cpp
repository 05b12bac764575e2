/*
 * Reads the service's cash session JSON into plain structs. The fields go through a few small
 * readers that differ in strictness: textOrNull throws on a wrong type, while timeOf and
 * cashNumber answer none. CashSessionView::fromJson uses them and reads the movements through
 * CashMovementView::fromJson; CashMovementTotals::of sums such movements per kind.
 */
#include "features/cash_drawer/domain/cash_session_view.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/json/json_text.h"

#include <QString>

#include <cmath>

namespace nelvo {
namespace {

// A value written as text: strings as they are, numbers in their decimal form, a missing value
// as empty text.
std::string valueText(const Json* value) {
    if (value == nullptr) {
        return {};
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    return jsonValueText(*value);
}

std::optional<std::string> textOrNull(const Json& json, std::string_view key) {
    const Json* value = findJsonMember(json, key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throw JsonDecodeError(std::string(key), "must be text, found " + std::string(jsonKindName(*value)));
    }
    return value->get<std::string>();
}

// A wrong type or an unreadable time gives none rather than an error, so a bad time does not block
// the session. Times are converted to local time here.
std::optional<DateTime> timeOf(const Json& json, std::string_view key) {
    const Json* value = findJsonMember(json, key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    const auto parsed = DateTime::tryParse(value->get<std::string>());
    return parsed ? std::optional<DateTime>(parsed->toLocal()) : std::nullopt;
}

}  // namespace

CashMovementTotals CashMovementTotals::of(const std::vector<CashMovementView>& movements) {
    CashMovementTotals totals;
    for (const CashMovementView& movement : movements) {
        // Binds to the total this movement belongs to, so the addition below updates it in place:
        // pay_in 20, drop 50 and pay_in 5 give payIn 25 and drops 50.
        double& kind = movement.type == "pay_in"    ? totals.payIn
                       : movement.type == "pay_out" ? totals.payOut
                                                    : totals.drops;
        kind += movement.amount;
    }
    return totals;
}

// Text is read with a point as decimal mark whatever the user's language: " 12.50 " gives 12.5 and
// "12,50" gives none. Booleans, null, objects and arrays give none before any text is made.
std::optional<double> cashNumber(const Json* value) {
    if (value != nullptr && value->is_number()) {
        const double number = value->get<double>();
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    if (value != nullptr && !value->is_string()) {
        return std::nullopt;
    }
    const QString text = QString::fromStdString(valueText(value)).trimmed();
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

CashMovementView CashMovementView::fromJson(const Json& json) {
    CashMovementView movement;
    movement.type = valueText(findJsonMember(json, "type"));
    // An unreadable amount becomes 0, so the movement stays in the list without affecting the
    // totals.
    movement.amount = cashNumber(findJsonMember(json, "amount")).value_or(0.0);
    movement.reason = textOrNull(json, "reason");
    return movement;
}

CashSessionView CashSessionView::fromJson(const Json& json) {
    CashSessionView session;
    const Json* id = findJsonMember(json, "id");
    // Null is handled like a missing id here, before valueText could write it out as text.
    session.id = id == nullptr || id->is_null() ? std::string() : valueText(id);
    if (session.id.empty()) {
        // A session without an id could not be moved, closed or approved later.
        throw JsonDecodeError("id", "is missing or empty");
    }
    const Json* status = findJsonMember(json, "status");
    session.status = status == nullptr || status->is_null() ? std::string() : valueText(status);
    session.openingFloat = cashNumber(findJsonMember(json, "opening_float")).value_or(0.0);
    session.openedAt = timeOf(json, "opened_at");
    session.closedAt = timeOf(json, "closed_at");
    // These three stay empty when they cannot be read, so that an unknown figure is not mistaken
    // for zero, unlike the opening float.
    session.countedCash = cashNumber(findJsonMember(json, "counted_cash"));
    session.expectedCash = cashNumber(findJsonMember(json, "expected_cash"));
    session.variance = cashNumber(findJsonMember(json, "variance"));
    if (const Json* summary = findJsonMember(json, "summary"); summary != nullptr && summary->is_object()) {
        session.summary = *summary;
    }
    if (const Json* movements = findJsonMember(json, "movements");
        movements != nullptr && movements->is_array()) {
        for (std::size_t i = 0; i < movements->size(); ++i) {
            const Json& item = (*movements)[i];
            // Skipped entries still count in i, so an error names the position in the service's
            // array, not in session.movements.
            if (!item.is_object()) {
                continue;
            }
            try {
                session.movements.push_back(CashMovementView::fromJson(item));
            } catch (const JsonDecodeError& error) {
                throw error.within("movements[" + std::to_string(i) + "]");
            }
        }
    }
    session.reviewStatus = textOrNull(json, "review_status");
    // Called only for its check; the value is dropped, but a note of the wrong type still fails
    // the read.
    textOrNull(json, "review_note");
    if (const Json* openedBy = findJsonMember(json, "opened_by");
        openedBy != nullptr && openedBy->is_object()) {
        const Json* name = findJsonMember(*openedBy, "name");
        session.openedByName = name == nullptr || name->is_null() ? std::string() : valueText(name);
    }
    return session;
}

}  // namespace nelvo
