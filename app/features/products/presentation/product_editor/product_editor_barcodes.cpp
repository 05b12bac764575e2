/*
 * Keeps a product's barcode drafts and the editor's single text field in step. Opening a product
 * goes through barcodeDraftsOf, barcodeText writes the field, and parseBarcodeValues turns edited
 * text back into codes. Typed and scanned codes both end in replaceBarcodeDrafts, which decides
 * what is kept, created and primary. The functions take values and return new ones, so the caller
 * must store the result.
 */
#include "features/products/presentation/product_editor/product_editor_barcodes.h"

#include "features/products/domain/product_editor_text.h"

#include <algorithm>
#include <set>

namespace nelvo::product_editor {
namespace {

// An explicit ASCII list does not depend on the locale and never splits a multi-byte UTF-8
// character.
bool isSeparator(char c) {
    return c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::vector<std::string> liveCodes(const std::vector<PosBarcode>& drafts) {
    std::vector<std::string> codes;
    std::set<std::string> seen;
    for (const PosBarcode& draft : drafts) {
        // The archived test comes first, so an archived draft does not mark its code as seen and
        // hide a later live draft of the same code.
        if (!draft.archivedAt && seen.insert(draft.barcode).second) {
            codes.push_back(draft.barcode);
        }
    }
    return codes;
}

// The draft is not made primary here; replaceBarcodeDrafts settles that role for old and new
// drafts alike.
PosBarcode typedDraft(const std::string& code, const std::optional<std::string>& storeProductId) {
    PosBarcode draft;
    draft.storeProductId = storeProductId;
    draft.barcode = code;
    draft.normalizedBarcode = code;
    draft.barcodeType = "Code128";
    draft.sourceType = "external_standard";
    draft.purpose = "sale";
    draft.contextType = "item";
    return draft;
}

}  // namespace

std::vector<std::string> parseBarcodeValues(std::string_view text) {
    std::vector<std::string> codes;
    std::set<std::string> seen;
    std::size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && isSeparator(text[start])) {
            ++start;
        }
        std::size_t end = start;
        while (end < text.size() && !isSeparator(text[end])) {
            ++end;
        }
        // Trailing separators leave `end` equal to `start`, so no empty code is added: "12, 34
        // ,12;" gives 12 and 34.
        if (end > start) {
            std::string code(text.substr(start, end - start));
            if (seen.insert(code).second) {
                codes.push_back(std::move(code));
            }
        }
        start = end;
    }
    return codes;
}

std::vector<PosBarcode> replaceBarcodeDrafts(const std::vector<PosBarcode>& drafts,
                                             const std::vector<std::string>& codes,
                                             const std::optional<std::string>& storeProductId) {
    const std::set<std::string> listed(codes.begin(), codes.end());
    // With A primary and B beside it, the codes B, C no longer list A, so B becomes primary; with
    // the codes C, A the role stays with A although C comes first.
    std::optional<std::string> primary;
    for (const PosBarcode& draft : drafts) {
        if (draft.isPrimary && listed.contains(draft.barcode)) {
            primary = draft.barcode;
            break;
        }
    }
    if (!primary && !codes.empty()) {
        primary = codes.front();
    }
    std::vector<PosBarcode> rebuilt;
    // The result follows the order of `codes`, not that of the old drafts.
    for (const std::string& code : codes) {
        // A code may belong to several drafts (the product's and a unit's): all of them stay, or a
        // save would drop the unit's.
        std::vector<PosBarcode> same;
        for (const PosBarcode& draft : drafts) {
            if (draft.barcode == code) {
                same.push_back(draft);
            }
        }
        if (same.empty()) {
            same.push_back(typedDraft(code, storeProductId));
        }
        const bool isPrimaryCode = primary && *primary == code;
        // One code can have several drafts, but just one may hold the role. As `codes` has no
        // repeats, a non-empty list ends with exactly one primary draft.
        auto holder = std::find_if(same.begin(), same.end(), [](const PosBarcode& d) { return d.isPrimary; });
        if (holder == same.end()) {
            holder = same.begin();
        }
        for (auto it = same.begin(); it != same.end(); ++it) {
            PosBarcode kept = *it;
            kept.isPrimary = isPrimaryCode && it == holder;
            // Being listed makes a code live again, so the archive mark goes whichever way the
            // code came back.
            kept.archivedAt.reset();
            rebuilt.push_back(std::move(kept));
        }
    }
    return rebuilt;
}

std::string barcodeText(const std::vector<PosBarcode>& drafts) {
    std::string text;
    for (const std::string& code : liveCodes(drafts)) {
        if (!text.empty()) {
            text += ", ";
        }
        text += code;
    }
    return text;
}

std::vector<PosBarcode> barcodeDraftsOf(const std::optional<PosProduct>& product) {
    if (!product) {
        return {};
    }
    std::vector<PosBarcode> drafts = product->barcodeDetails;
    const std::string legacy = product->primaryBarcode.value_or("");
    // Archived drafts count here too; otherwise a legacy code that had been archived would return
    // as a second, live draft.
    if (!legacy.empty() && std::none_of(drafts.begin(), drafts.end(),
                                        [&](const PosBarcode& d) { return d.barcode == legacy; })) {
        PosBarcode draft;
        draft.storeProductId = product->id;
        draft.barcode = legacy;
        draft.normalizedBarcode = legacy;
        draft.barcodeType = "EAN13";
        draft.contextType = "item";
        draft.isPrimary = true;
        drafts.push_back(std::move(draft));
    }
    // Codes compare as text, so "10" comes before "9". The stable sort keeps drafts of the same
    // code in the order they arrived.
    std::stable_sort(drafts.begin(), drafts.end(), [](const PosBarcode& a, const PosBarcode& b) {
        if (a.isPrimary != b.isPrimary) {
            return a.isPrimary;
        }
        return a.barcode < b.barcode;
    });
    return drafts;
}

// Starts from the live codes so that they stay listed and the primary among them keeps its role.
// With A live, scanning B, A, B gives A, B. An archived draft remains only if its code is live in
// another draft or was scanned.
std::vector<PosBarcode> addBarcodeValues(const std::vector<PosBarcode>& drafts,
                                         const std::vector<std::string>& scanned,
                                         const std::optional<std::string>& storeProductId) {
    std::vector<std::string> codes = liveCodes(drafts);
    std::set<std::string> seen(codes.begin(), codes.end());
    for (const std::string& code : scanned) {
        if (!code.empty() && seen.insert(code).second) {
            codes.push_back(code);
        }
    }
    return replaceBarcodeDrafts(drafts, codes, storeProductId);
}

// Drafts win over the text, and list order decides among them; after barcodeDraftsOf a live
// primary draft comes first.
std::string currentBarcodeValue(const std::vector<PosBarcode>& drafts, std::string_view text) {
    for (const PosBarcode& draft : drafts) {
        if (!draft.archivedAt) {
            return draft.barcode;
        }
    }
    return trimOrNull(text).value_or("");
}

}  // namespace nelvo::product_editor
