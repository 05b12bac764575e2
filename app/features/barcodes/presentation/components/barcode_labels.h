#pragma once

#include "features/barcodes/domain/barcode_manager_item.h"
#include "features/products/products.h"

#include <QString>

#include <optional>
#include <string_view>

namespace nelvo {

class AppLocalizations;

// Display texts of the barcode wire values. A value the vocabulary does not know (or spelt with
// another case) is shown as it is.
QString barcodeTypeLabel(const AppLocalizations& texts, std::string_view value);
QString barcodePurposeLabel(const AppLocalizations& texts, std::string_view value);
QString barcodeContextLabel(const AppLocalizations& texts, std::string_view value);
QString barcodeSourceLabel(const AppLocalizations& texts, std::string_view value);
QString packagingTypeLabel(const AppLocalizations& texts, std::string_view value);

// The context label of the row's barcode, then the packaging level's, the variant's or the unit's
// name (the first of them the row has) after " • ".
QString describeBarcodeContext(const AppLocalizations& texts, const BarcodeManagerItem& item);
// The level's packaging type label ("custom" without one), then the unit's name after " • ".
QString describePackagingLevel(const AppLocalizations& texts, const PosPackagingLevel& level,
                               const std::optional<PosUnit>& unit);

}  // namespace nelvo
