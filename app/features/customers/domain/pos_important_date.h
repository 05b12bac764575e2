#pragma once

#include "core/json/json.h"
#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "core/json/model_fields.h"

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// A labelled date noted on a product (a best-before date, a recall), with an optional note.
struct PosImportantDate {
    static constexpr std::string_view kModelName = "PosImportantDate";

    std::string label{};
    DateTime date{};
    std::optional<std::string> note{};

    // A record without a readable "date" is dated at the time of decoding (`clock`'s local now).
    static PosImportantDate fromApi(const Json& json, const Clock& clock = SystemClock::shared());
    static PosImportantDate fromJson(const Json& json);
    Json toJson() const;
    // The service form: "label", "date" as YYYY-MM-DD, and "note" only when there is one.
    Json toApiJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosImportantDate&) const = default;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("label", label);
        visit("date", date);
        visit("note", note);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosImportantDate)
