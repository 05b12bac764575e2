/*
 * Builds the chip rows for filtering barcodes, pairing each wire value with its translated label.
 * The labels are fixed when the rows are built, so a change of language needs a new call.
 */
#include "features/barcodes/presentation/pages/barcode_filter_groups.h"

#include "features/barcodes/domain/barcode_vocabulary.h"
#include "features/barcodes/presentation/components/barcode_labels.h"

namespace nelvo {
namespace {

// One routine serves all three rows; the caller passes the values and how to label them.
template <typename Values, typename LabelOf>
std::vector<std::pair<std::string, QString>> chipsOf(const AppLocalizations& t, const Values& values,
                                                     LabelOf labelOf) {
    // "all" goes in first and does not come from the value list, so the vocabulary need not
    // contain it.
    std::vector<std::pair<std::string, QString>> chips{{"all", t.commonAll()}};
    for (const std::string_view value : values) {
        chips.emplace_back(std::string(value), labelOf(value));
    }
    return chips;
}

}  // namespace

std::vector<BarcodeFilterGroup> barcodeFilterGroups(const AppLocalizations& t) {
    const std::array<std::string_view, 3> statuses{"active", "inactive", "archived"};
    return {
        {BarcodeFilterKind::status, t.barcodeManagerStatusTitle(),
         chipsOf(t, statuses,
                 [&t](std::string_view v) {
                     // The last branch takes whatever is left, so a further status needs its own
                     // branch or it is labelled as archived.
                     return v == "active"     ? t.commonActive()
                            : v == "inactive" ? t.commonInactive()
                                              : t.commonArchived();
                 })},
        {BarcodeFilterKind::context, t.barcodeManagerContextTitle(),
         chipsOf(t, barcode_vocabulary::kContextTypes,
                 [&t](std::string_view v) { return barcodeContextLabel(t, v); })},
        {BarcodeFilterKind::purpose, t.barcodeManagerPurposeTitle(),
         chipsOf(t, barcode_vocabulary::kPurposes,
                 [&t](std::string_view v) { return barcodePurposeLabel(t, v); })},
    };
}

}  // namespace nelvo
