/*
 * Turns one product into barcode rows and gives those rows their search text and sort order.
 * productBarcodeList gathers the codes, and expandBarcodeEntries makes a row of each one, looking
 * up the variant, unit and packaging level it points to. The rows of one call share a single
 * product summary, which barcodeManagerRowBefore uses to skip name comparisons.
 */
#include "features/barcodes/domain/barcode_manager_item.h"

#include "core/text/lower_cased_text.h"
#include "features/products/products.h"

#include <algorithm>

namespace nelvo {

namespace {

// Flags, purpose and source are left out of the comparison, so an inactive or archived entry still
// counts as listing its code.
bool sameBarcodePlace(const PosBarcode& a, const PosBarcode& b) {
    return a.barcode == b.barcode && a.contextType == b.contextType && a.variantKey == b.variantKey &&
           a.unitCode == b.unitCode && a.packagingLevelId == b.packagingLevelId;
}

// The first entry for a code and place wins, so callers add the fullest source first. The scan is
// linear over the codes of one product.
void addUnlessListed(std::vector<PosBarcode>& list, PosBarcode barcode) {
    for (const PosBarcode& listed : list) {
        if (sameBarcodePlace(listed, barcode)) {
            return;
        }
    }
    list.push_back(std::move(barcode));
}

// A code the product carries outside its barcode entries, as the barcode screens list it.
PosBarcode fallbackBarcode(const PosProduct& product, const std::string& code) {
    PosBarcode b;
    b.storeProductId = product.id;
    b.barcode = code;
    b.normalizedBarcode = PosBarcodeCatalog::normalize(code);
    b.barcodeType = "EAN13";
    b.sourceType = "external_standard";
    b.purpose = "sale";
    b.isActive = true;
    b.sortOrder = 0;
    return b;
}

// UTF-8 orders like UTF-16 except above U+FFFF, so only texts outside ASCII take the slow path.
bool utf16Less(const std::string& a, const std::string& b) {
    // U+FF5E begins with byte EF in UTF-8 and U+1F600 with F0, so bytes put U+FF5E first. In
    // UTF-16 their first units are FF5E and D83D, which puts it last.
    if (isAsciiText(a) && isAsciiText(b)) {
        return a < b;
    }
    return QString::fromStdString(a) < QString::fromStdString(b);
}

template <class List, class Match>
std::optional<BarcodeManagerReference> firstReference(const std::optional<std::string>& key, const List& list,
                                                      Match match) {
    // An empty key counts as no key, otherwise it would match an element whose own code is empty.
    if (!key || key->empty()) {
        return std::nullopt;
    }
    for (const auto& element : list) {
        if (auto found = match(element, *key)) {
            return found;
        }
    }
    return std::nullopt;
}

// The blank goes in even when the part is missing, so each part keeps its place: name "Tea"
// without a SKU gives "Tea ".
void appendPart(std::string& out, const std::optional<std::string>& part) {
    out.push_back(' ');
    if (part) {
        out.append(*part);
    }
}

}  // namespace

// The single blanks between pieces must stay as they are, because the catalog describes a row's
// text as these same pieces joined by blanks.
std::string BarcodeManagerItem::searchText() const {
    const std::array<std::string, 5> pieces = searchPieces();
    std::string text = pieces[0];
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        text.push_back(' ');
        text.append(pieces[i]);
    }
    return text;
}

// Missing references add only their blanks, so a row without variant, unit and level has a last
// piece of five blanks. Lower-casing comes last, once each piece is joined.
std::array<std::string, 5> BarcodeManagerItem::searchPieces() const {
    std::string owner = product ? product->name : std::string();
    appendPart(owner, product ? product->sku : std::nullopt);
    std::string vocabulary = barcode.barcodeType;
    appendPart(vocabulary, barcode.sourceType);
    appendPart(vocabulary, barcode.purpose);
    std::string references = variant ? variant->name : std::string();
    appendPart(references, variant ? variant->code : std::nullopt);
    appendPart(references, unit ? std::optional(unit->name) : std::nullopt);
    appendPart(references, unit ? unit->code : std::nullopt);
    appendPart(references, packagingLevel ? std::optional(packagingLevel->name) : std::nullopt);
    appendPart(references, packagingLevel ? packagingLevel->code : std::nullopt);
    return {lowerCasedText(owner), lowerCasedText(barcode.barcode),
            lowerCasedText(barcode.normalizedBarcode.value_or(std::string())), lowerCasedText(vocabulary),
            lowerCasedText(references)};
}

std::shared_ptr<const BarcodeManagerProduct> barcodeManagerProductOf(const PosProduct& product) {
    auto summary = std::make_shared<BarcodeManagerProduct>();
    summary->id = product.id;
    summary->name = product.name;
    summary->sku = product.sku;
    summary->sortName = QString::fromStdString(lowerCasedText(product.name));
    return summary;
}

// The stored entries go in first, so one of them keeps its own type, source and flags when the
// primary barcode or a variant repeats its code and place.
std::vector<PosBarcode> productBarcodeList(const PosProduct& product) {
    std::vector<PosBarcode> list = product.barcodeDetails;
    if (product.primaryBarcode && !product.primaryBarcode->empty()) {
        PosBarcode primary = fallbackBarcode(product, *product.primaryBarcode);
        primary.contextType = "item";
        primary.contextReference = "item";
        primary.isPrimary = true;
        addUnlessListed(list, std::move(primary));
    }
    for (const PosVariant& variant : product.variants) {
        // A primary code that is present decides alone, even when empty: the variant is then
        // skipped and its other code isn't read.
        const bool fromPrimary = variant.primaryBarcode.has_value();
        const std::optional<std::string>& code = fromPrimary ? variant.primaryBarcode : variant.barcode;
        if (!code || code->empty()) {
            continue;
        }
        PosBarcode b = fallbackBarcode(product, *code);
        b.contextType = "variant";
        b.contextReference = variant.variantKey ? *variant.variantKey : variant.id;
        b.variantKey = variant.variantKey;
        b.isPrimary = fromPrimary;
        b.isActive = variant.isActive;
        addUnlessListed(list, std::move(b));
    }
    return list;
}

std::vector<BarcodeManagerItem> expandBarcodeEntries(const PosProduct& product) {
    return expandBarcodeEntries(product, barcodeManagerProductOf(product));
}

// Pass the same summary for all rows of a product: the row order compares products by pointer
// before it looks at names.
std::vector<BarcodeManagerItem> expandBarcodeEntries(
    const PosProduct& product, const std::shared_ptr<const BarcodeManagerProduct>& summary) {
    std::vector<BarcodeManagerItem> rows;
    for (PosBarcode& barcode : productBarcodeList(product)) {
        BarcodeManagerItem row;
        row.product = summary;
        row.variant = firstReference(
            barcode.variantKey, product.variants, [](const PosVariant& v, const std::string& key) {
                return v.variantKey == key ? std::optional(BarcodeManagerReference{v.name, v.sku})
                                           : std::nullopt;
            });
        row.unit =
            firstReference(barcode.unitCode, product.units, [](const PosUnit& u, const std::string& key) {
                return u.code == key ? std::optional(BarcodeManagerReference{u.name, u.code}) : std::nullopt;
            });
        row.packagingLevel = firstReference(
            barcode.packagingLevelId, product.packagingLevels,
            [](const PosPackagingLevel& l, const std::string& key) {
                return l.id == key ? std::optional(BarcodeManagerReference{l.name, l.code}) : std::nullopt;
            });
        // The move comes after the three lookups, since they read their keys from this barcode.
        // The list is a temporary owned by the loop, so its entries can be given up.
        row.barcode = std::move(barcode);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Both rows need a product. Two products with equal lower-cased names aren't kept apart: their
// primary rows come first together, then the rest by code.
bool barcodeManagerRowBefore(const BarcodeManagerItem& a, const BarcodeManagerItem& b) {
    const QString& nameA = a.product->sortName;
    const QString& nameB = b.product->sortName;
    if (a.product != b.product) {
        const int byName = QString::compare(nameA, nameB, Qt::CaseSensitive);
        if (byName != 0) {
            return byName < 0;
        }
    }
    if (a.barcode.isPrimary != b.barcode.isPrimary) {
        return a.barcode.isPrimary;
    }
    return utf16Less(a.barcode.barcode, b.barcode.barcode);
}

}  // namespace nelvo
