#pragma once

#include <QRgb>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AppLocalizations;

// "Synced", "Pending sync", "Failed"; every other status reads "Not synced yet".
QString printingSyncStatusLabel(const AppLocalizations& texts, const std::string& status);
// The chip colour of a status; none: the theme's primary colour.
std::optional<QRgb> printingSyncStatusColour(const std::string& status);

enum class PrintingHeaderAction { scanTester, barcodeManager, refresh };
// Wide windows lead with the barcode tools; narrower ones put Refresh first, the narrowest keep
// only Refresh.
std::vector<PrintingHeaderAction> printingHeaderActions(int windowWidth);
// The quick print button carries its label only in windows wider than this.
inline constexpr int kPrintingLabelledPrintMinWidth = 841;
// Metric cards: one per row below 720 of available width, else two.
int printingMetricCardWidth(int availableWidth);
// Mode cards: 280 wide while all three fit in one row; below that each takes a whole row, so a
// narrow window shows no card beside an empty half.
int printingModeCardWidth(int availableWidth);

}  // namespace nelvo
