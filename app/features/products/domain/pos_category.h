#pragma once

#include "core/json/json.h"
#include "core/value/field_update.h"
#include "core/json/model_fields.h"
#include "core/text/text_map.h"

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// A product category of a store, possibly below a parent category.
struct PosCategory {
    static constexpr std::string_view kModelName = "PosCategory";

    std::string id{};
    std::optional<std::string> storeId{};
    std::optional<std::string> parentId{};
    std::string name{};
    TextMap localizedName{};
    std::optional<std::string> slug{};
    int sortOrder = 0;

    static PosCategory fromApi(const Json& json);
    static PosCategory fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosCategory&) const = default;

    // The fields a copyWith replaces: a required field named with a value is replaced, a field that
    // may be absent is set by a value and cleared by std::nullopt; unnamed fields keep theirs.
    struct Changes {
        std::optional<std::string> id{};
        FieldUpdate<std::string> storeId{};
        FieldUpdate<std::string> parentId{};
        std::optional<std::string> name{};
        std::optional<TextMap> localizedName{};
        FieldUpdate<std::string> slug{};
        std::optional<int> sortOrder{};
    };
    PosCategory copyWith(const Changes& changes) const;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("id", id);
        visit("storeId", storeId);
        visit("parentId", parentId);
        visit("name", name);
        visit("localizedName", localizedName);
        visit("slug", slug);
        visit("sortOrder", sortOrder);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosCategory)
