/*
 * Tests how products become barcode rows and how those rows are filtered, sorted, counted and
 * searched. Small helpers expand products into rows, put the rows in a shared catalog and filter
 * it, and most checks compare the resulting codes in listed order. The last test builds one large
 * catalog and holds its search against a plain substring test of each row's text.
 */
#include "features/barcodes/domain/barcode_manager_catalog.h"

#include "core/text/lower_cased_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace nelvo {
namespace {

PosBarcode entry(std::string code, std::optional<std::string> context = "item") {
    PosBarcode b;
    // The id is built before the next line moves code away; swapped, it could be left as just
    // "b-". For the same reason the normalized code is copied from b.barcode and not from code.
    b.id = "b-" + code;
    b.barcode = std::move(code);
    b.normalizedBarcode = b.barcode;
    b.contextType = std::move(context);
    return b;
}

std::vector<BarcodeManagerItem> rowsOf(const std::vector<PosProduct>& products) {
    std::vector<BarcodeManagerItem> rows;
    for (const PosProduct& product : products) {
        for (BarcodeManagerItem& row : expandBarcodeEntries(product)) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

BarcodeManagerRows filtered(const std::vector<PosProduct>& products, const BarcodeManagerFilter& filter) {
    // The result is read after this function returns, when the local owner of the catalog is gone,
    // so it has to keep alive whatever its rows need.
    return filterBarcodeManagerRows(std::make_shared<const BarcodeManagerCatalog>(rowsOf(products)), filter);
}

std::vector<std::string> codes(const BarcodeManagerRows& rows) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out.push_back(rows[i].barcode.barcode);
    }
    return out;
}

TEST(BarcodeManagerRows, ExpansionAndFiltersFollowTheStoredEntries) {
    struct Case {
        const char* name;
        PosProduct product;
        BarcodeManagerFilter filter;
        std::vector<std::string> expected;
    };
    PosProduct sameAsStored{
        .id = "p1", .name = "Tea", .primaryBarcode = "480100", .barcodeDetails = {entry("480100")}};
    PosBarcode withUnit = entry("480100");
    // The unit is the one difference from the product above. It makes the stored entry another
    // place, so the product's own primary code gets a row too and 480100 is listed twice.
    withUnit.unitCode = "CS";
    PosProduct storedWithUnit{
        .id = "p2", .name = "Tea", .primaryBarcode = "480100", .barcodeDetails = {withUnit}};
    PosVariant onlyBarcode{.id = "v1", .variantKey = "red", .name = "Red", .barcode = "777"};
    PosVariant inactive{
        .id = "v2", .variantKey = "blue", .name = "Blue", .barcode = "888", .isActive = false};
    // The primary barcode here is present but empty, not absent, and the cases over these variants
    // expect no row for 999.
    PosVariant emptyPrimary{.id = "v3", .name = "Green", .barcode = "999", .primaryBarcode = ""};
    PosProduct variants{.id = "p3", .name = "Shirt", .variants = {onlyBarcode, inactive, emptyPrimary}};
    PosProduct noContext{.id = "p4", .name = "Jam", .barcodeDetails = {entry("555", std::nullopt)}};
    PosProduct legacy{.id = "p5", .name = "Oil", .primaryBarcode = " 12 34 "};
    // Each case expands one product and compares codes in order. No variant sets a barcode type,
    // so the EAN13 search can match only if expansion supplies one; likewise " 1234 " finds " 12
    // 34 " only through the normalized code and with the typed blanks trimmed.
    const std::vector<Case> cases{
        {"stored item entry hides the same primary code", sameAsStored, {}, {"480100"}},
        {"a unit on the stored entry keeps both", storedWithUnit, {}, {"480100", "480100"}},
        {"a variant's barcode and the inactive one", variants, {}, {"777", "888"}},
        {"an inactive variant lists under inactive", variants, {.status = "inactive"}, {"888"}},
        {"no context passes the item filter", noContext, {.context = "item"}, {"555"}},
        {"an unknown status lets every row pass", variants, {.status = "gone"}, {"777", "888"}},
        {"a legacy code keeps its blanks", legacy, {}, {" 12 34 "}},
        {"a search finds the normalized code", legacy, {.search = " 1234 "}, {" 12 34 "}},
        {"the type is searched", variants, {.search = "EAN13"}, {"777", "888"}},
        {"a purpose no barcode has leaves nothing", variants, {.purpose = "label"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codes(filtered({c.product}, c.filter)), c.expected);
    }
    const BarcodeManagerRows variantRows = filtered({variants}, {});
    // Red has a plain barcode and no primary one, so its row must not claim to be primary. The
    // variant is asserted before it is dereferenced.
    EXPECT_FALSE(variantRows[0].barcode.isPrimary);
    ASSERT_TRUE(variantRows[0].variant.has_value());
    EXPECT_EQ(variantRows[0].variant->name, "Red");
    EXPECT_EQ(filtered({legacy}, {})[0].barcode.normalizedBarcode, "1234");
}

TEST(BarcodeManagerRows, NamesSortWithoutCaseThenPrimaryThenCode) {
    PosBarcode primaryB = entry("B");
    primaryB.isPrimary = true;
    const std::vector<PosProduct> products{
        {.id = "p1", .name = "apple", .barcodeDetails = {entry("A"), entry("C")}},
        {.id = "p2", .name = "Apple", .barcodeDetails = {primaryB}},
        {.id = "p3", .name = "Banana", .barcodeDetails = {entry("0")}},
    };
    // Without case, apple and Apple are the same name, so the primary B comes before A and C
    // although its product was given second. Banana stays last even though its code 0 sorts before
    // the letters.
    EXPECT_EQ(codes(filtered(products, {})), (std::vector<std::string>{"B", "A", "C", "0"}));
    const BarcodeManagerRows rows = filtered(products, {.search = "apple"});
    EXPECT_EQ(rows.size(), 3u);
    // The three matching rows belong to p1 and p2, so p1 must be counted once although it has two
    // rows.
    EXPECT_EQ(rows.distinctProducts().size(), 2u);
}

TEST(BarcodeManagerRows, CountsFollowTheListedRows) {
    PosBarcode archived = entry("2");
    // Only the archive date is set and isActive keeps its default, so the counts below show that
    // an archived entry is not also counted as active.
    archived.archivedAt = DateTime::fromMillisecondsSinceEpoch(1);
    PosBarcode inactive = entry("3");
    inactive.isActive = false;
    const BarcodeManagerRows rows =
        filtered({{.id = "p1", .name = "Tea", .barcodeDetails = {entry("1"), archived, inactive}}}, {});
    EXPECT_EQ(rows.activeCount(), 1u);
    EXPECT_EQ(rows.archivedCount(), 1u);
    EXPECT_TRUE(
        filtered({{.id = "p1", .name = "Tea", .barcodeDetails = {entry("1")}}}, {.search = "zzz"}).empty());
}

// Searches read only the runs of texts (256 codes or names each, 64 runs a block) whose pieces
// may hold the needle; a match in the first or last text of a run or of a block, or one that
// crosses two pieces there, must still be found as a plain test of every row's text finds it.
TEST(BarcodeManagerRows, SearchesFindWhatEveryRowsTextHoldsAtTheEdgesOfRunsAndBlocks) {
    constexpr int kProducts = 17'000;
    // A block holds 256 × 64 = 16,384 texts. So 0 and 255 bound the first run, 256 opens the
    // second, 16,383 closes the first block, 16,384 opens the next, and 16,999 is the last text of
    // all.
    const std::set<int> marked{0, 255, 256, 16'383, 16'384, kProducts - 1};
    std::vector<PosProduct> products;
    for (int i = 0; i < kProducts; ++i) {
        char name[16];
        // Padding to six digits makes name order equal to number order, so product i also sits at
        // position i once sorted by name. "Item 016999" needs 12 bytes with its terminator, which
        // fits in 16.
        std::snprintf(name, sizeof name, "Item %06d", i);
        const std::string code = (marked.contains(i) ? "mark" : "c") + std::to_string(i);
        // One product without a SKU: its first piece then ends with the blank before the SKU.
        const std::optional<std::string> sku =
            i == 16'383 ? std::nullopt : std::optional("sku" + std::to_string(i));
        products.push_back(
            {.id = "p" + std::to_string(i), .name = name, .sku = sku, .barcodeDetails = {entry(code)}});
    }
    const auto catalog = std::make_shared<const BarcodeManagerCatalog>(rowsOf(products));
    ASSERT_EQ(catalog->rows().size(), std::size_t(kProducts));
    // Several needles run from one piece of a row's text into the next: "sku255 mark2" goes from
    // SKU to code, "16384 mark16384 m" spans three pieces, and "016383  mark16383" has two blanks
    // because that product has no SKU between them.
    const std::vector<std::string> needles{
        "mark0",
        "mark255",
        "mark256",
        "mark16383",
        "MARK16384",
        "mark16999",
        "item 016383",
        "Item 0163",
        "016383  mark16383",
        "sku255 mark2",
        "16384 mark16384 m",
        "mark16999 mark16999",
        "sku0 mark0 ma",
        "6383",
        "zzzz",
    };
    for (const std::string& typed : needles) {
        SCOPED_TRACE(typed);
        // The needle is lowercased before the plain test, while the filter below gets it as typed;
        // "MARK16384" must therefore be lowercased by the search itself.
        const std::string needle = lowerCasedText(typed);
        std::vector<std::string> expected;
        for (const BarcodeManagerItem& row : catalog->rows()) {
            if (row.searchText().find(needle) != std::string::npos) {
                expected.push_back(row.barcode.barcode);
            }
        }
        // Guards the comparison itself: apart from zzzz each needle must match some row, or two
        // empty lists would agree and prove nothing.
        EXPECT_EQ(expected.empty(), typed == "zzzz");
        EXPECT_EQ(codes(filterBarcodeManagerRows(catalog, {.search = typed})), expected);
    }
}

}  // namespace
}  // namespace nelvo
