/*
 * Describes the barcode label template table once, as a struct template over its field wrapper,
 * and derives the related types from it. With RowField it is the type of a stored row, with
 * CompanionField the type handed to writes, and Table is built on the row type. The field list and
 * the column list are separate, so a new column has to be added to both.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The device's copy of each store's barcode label layouts, owned by the service and kept here so
// the barcode screens list them offline. Several rows of one store may be default.
template <template <class> class F>
struct PosBarcodeLabelTemplateColumns {
    static constexpr std::string_view getter = "posBarcodeLabelTemplateEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    F<std::string> code{};
    F<std::string> name{};
    F<std::string> renderer{};
    // Paper size, resolution and grid are optional, so a layout that leaves one out stays distinct
    // from one that stores 0.
    F<std::optional<double>> paperWidthMm{};
    F<std::optional<double>> paperHeightMm{};
    F<std::optional<std::int64_t>> dpi{};
    F<std::optional<std::int64_t>> columns{};
    F<std::optional<std::int64_t>> rows{};
    F<std::optional<std::string>> templateBody{};
    F<std::string> settingsJson{};
    F<bool> isDefault{};
    // The braces only value-initialise the field; they don't pick up the `true` that columnList()
    // gives for is_active.
    F<bool> isActive{};
    F<std::optional<DateTime>> archivedAt{};
    F<std::string> metadataJson{};
    F<DateTime> updatedAt{};
    F<std::string> syncStatus{};

    // Named columnList because the struct has a data member called `columns`, and C++ doesn't let
    // a data member and a member function of one class share a name.
    static constexpr auto columnList() {
        using S = PosBarcodeLabelTemplateColumns;
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("code", &S::code),
            column("name", &S::name),
            column("renderer", &S::renderer, "pdf"),
            column("paper_width_mm", &S::paperWidthMm),
            column("paper_height_mm", &S::paperHeightMm),
            column("dpi", &S::dpi),
            column("columns", &S::columns),
            column("rows", &S::rows),
            column("template_body", &S::templateBody),
            column("settings_json", &S::settingsJson, "{}"),
            column("is_default", &S::isDefault, false),
            column("is_active", &S::isActive, true),
            column("archived_at", &S::archivedAt),
            column("metadata_json", &S::metadataJson, "{}"),
            column("updated_at", &S::updatedAt),
            column("sync_status", &S::syncStatus, "synced"),
        };
    }
    // Compares every field, updatedAt and syncStatus included, so two rows with the same layout
    // but different update times are unequal.
    bool operator==(const PosBarcodeLabelTemplateColumns&) const = default;
};

using PosBarcodeLabelTemplateEntry = PosBarcodeLabelTemplateColumns<RowField>;
using PosBarcodeLabelTemplateEntriesCompanion = PosBarcodeLabelTemplateColumns<CompanionField>;
using PosBarcodeLabelTemplateEntriesTable = Table<PosBarcodeLabelTemplateEntry>;
extern template class Table<PosBarcodeLabelTemplateEntry>;

}  // namespace nelvo::db
