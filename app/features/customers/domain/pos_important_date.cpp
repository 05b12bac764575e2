/*
 * Converts a product's labelled date between the service form, the local form and the struct; the
 * service form carries only the calendar day, so a time of day does not survive toApiJson.
 */
#include "features/customers/domain/pos_important_date.h"

#include "core/json/local_json_reader.h"
#include "core/json/service_json_reader.h"

namespace nelvo {

PosImportantDate PosImportantDate::fromApi(const Json& json, const Clock& clock) {
    const ServiceJsonReader r(json, kModelName);
    PosImportantDate date;
    date.label = r.text("label");
    // Only this decoder replaces a missing date; fromJson reads it as required.
    date.date = r.date("date").value_or(DateTime::now(clock));
    date.note = r.optionalText("note");
    return date;
}

PosImportantDate PosImportantDate::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosImportantDate date;
    date.label = r.requiredText("label");
    date.date = r.requiredDateTime("date");
    date.note = r.optionalText("note");
    return date;
}

Json PosImportantDate::toApiJson() const {
    Json out = Json::object();
    out["label"] = label;
    const std::string iso = date.toIso8601String();
    // Cuts YYYY-MM-DDThh:mm at the 'T'. Without a 'T', find gives npos and substr keeps the whole
    // text.
    out["date"] = iso.substr(0, iso.find('T'));
    if (note) {
        out["note"] = *note;
    }
    return out;
}

Json PosImportantDate::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosImportantDate::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosImportantDate::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
