#pragma once

#include "l10n/app_localizations.h"

#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace nelvo {

// Which filter of the barcode list a group of chips sets.
enum class BarcodeFilterKind { status, context, purpose };

// One row of filter chips: its title and each chip's wire value and label, "all" first.
struct BarcodeFilterGroup {
    BarcodeFilterKind kind;
    QString title;
    std::vector<std::pair<std::string, QString>> chips;
};

// The status, context and purpose rows, in that order.
std::vector<BarcodeFilterGroup> barcodeFilterGroups(const AppLocalizations& t);

}  // namespace nelvo
