/*
 * Holds one label layout as a plain value that can be compared and hashed. Measures that may be
 * unset are optionals, and the two free-form maps are kept as JSON objects without being
 * interpreted here. visitFields gives generic code the members under the camelCase names that
 * fromJson reads.
 */
#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "core/json/json_object.h"
#include "core/json/model_fields.h"

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// A store's layout for printing barcode labels: paper size in millimetres, resolution, grid and the
// renderer's own template and settings.
struct PosBarcodeLabelTemplate {
    static constexpr std::string_view kModelName = "PosBarcodeLabelTemplate";

    std::string id{};
    std::string storeId{};
    std::string code{};
    std::string name{};
    std::string renderer = "pdf";
    // Anyone using the measures has to handle the unset case; reading an empty optional with * is
    // undefined behaviour.
    std::optional<double> paperWidthMm{};
    std::optional<double> paperHeightMm{};
    std::optional<int> dpi{};
    std::optional<int> columns{};
    std::optional<int> rows{};
    std::optional<std::string> templateBody{};
    JsonObject settings{};
    bool isDefault = false;
    bool isActive = true;
    std::optional<DateTime> archivedAt{};
    JsonObject metadata{};

    static PosBarcodeLabelTemplate fromApi(const Json& json);
    static PosBarcodeLabelTemplate fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    // The paper sizes are compared as exact doubles, with no tolerance: 50.0 and 50.0001 make two
    // templates unequal.
    bool operator==(const PosBarcodeLabelTemplate&) const = default;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("id", id);
        visit("storeId", storeId);
        visit("code", code);
        visit("name", name);
        visit("renderer", renderer);
        visit("paperWidthMm", paperWidthMm);
        visit("paperHeightMm", paperHeightMm);
        visit("dpi", dpi);
        visit("columns", columns);
        visit("rows", rows);
        visit("templateBody", templateBody);
        visit("settings", settings);
        visit("isDefault", isDefault);
        visit("isActive", isActive);
        visit("archivedAt", archivedAt);
        visit("metadata", metadata);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosBarcodeLabelTemplate)
