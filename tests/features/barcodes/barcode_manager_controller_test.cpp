/*
 * Checks two functions behind the barcode manager without building a page: how a barcode list is
 * rebuilt when one entry becomes primary, and which filter rows and chips are offered. The first
 * test makes its entries with a small helper and reads the flags of the returned list by position.
 * The second compares chips with texts taken from the same localizations it passed in.
 */
#include "features/barcodes/presentation/controllers/barcode_manager_controller.h"
#include "features/barcodes/presentation/pages/barcode_filter_groups.h"
#include "l10n/localizations_of.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

PosBarcode entry(std::string code, std::optional<std::string> unit, bool primary) {
    PosBarcode barcode;
    barcode.barcode = std::move(code);
    // The unit decides the context, so entry("600200", "box", false) differs from the plain 600200
    // in both context and unit code.
    barcode.contextType = unit ? "item_uom" : "item";
    barcode.unitCode = std::move(unit);
    barcode.isPrimary = primary;
    return barcode;
}

TEST(BarcodeManagerController, MakingABarcodePrimaryMarksOnlyItsOwnPlaceAndDropsArchivedEntries) {
    PosBarcode archived = entry("600300", std::nullopt, false);
    archived.archivedAt = DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, true);
    const std::vector<PosBarcode> entries{
        entry("600100", std::nullopt, true),
        entry("600200", std::nullopt, false),
        // The same code as a unit's barcode is another place: it does not become primary.
        entry("600200", std::string("box"), false),
        archived,
    };
    // The target is a fresh entry, not an element of the list, so it has to be matched by its
    // values. Of the four entries the archived one goes, the rest keep their order, and the flag
    // moves from index 0 to index 1.
    const std::vector<PosBarcode> kept = barcodesWithPrimary(entries, entry("600200", std::nullopt, false));
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_FALSE(kept[0].isPrimary);
    EXPECT_TRUE(kept[1].isPrimary);
    EXPECT_FALSE(kept[2].isPrimary);
    for (const PosBarcode& barcode : kept) {
        EXPECT_NE(barcode.barcode, "600300");
    }
}

TEST(BarcodeManagerController, EachFilterRowStartsWithAllAndLabelsEveryValue) {
    const AppLocalizations& t = localizationsOf(nullptr);
    const std::vector<BarcodeFilterGroup> groups = barcodeFilterGroups(t);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].kind, BarcodeFilterKind::status);
    EXPECT_EQ(groups[1].kind, BarcodeFilterKind::context);
    EXPECT_EQ(groups[2].kind, BarcodeFilterKind::purpose);
    for (const BarcodeFilterGroup& group : groups) {
        ASSERT_FALSE(group.chips.empty());
        EXPECT_EQ(group.chips[0], std::make_pair(std::string("all"), t.commonAll()));
        for (const auto& [wire, label] : group.chips) {
            EXPECT_FALSE(label.isEmpty()) << wire;
        }
    }
    EXPECT_EQ(groups[0].chips.size(), 4u);
    EXPECT_EQ(groups[0].chips[3], std::make_pair(std::string("archived"), t.commonArchived()));
}

}  // namespace
}  // namespace nelvo
