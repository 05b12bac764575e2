/*
 * Maps a sync status or a width to what the printing page shows. No state is kept, so each result
 * depends on the arguments alone.
 */
#include "features/printing/presentation/printing_page_rules.h"

#include <algorithm>

#include "l10n/app_localizations.h"

namespace nelvo {

QString printingSyncStatusLabel(const AppLocalizations& texts, const std::string& status) {
    if (status == "synced") {
        return texts.printingPrintingfoundationSynced();
    }
    if (status == "pending_sync") {
        return texts.printingPrintingfoundationPendingSync();
    }
    if (status == "failed") {
        return texts.printingPrintingfoundationFailed();
    }
    return texts.commonNotSyncedYet();
}

std::optional<QRgb> printingSyncStatusColour(const std::string& status) {
    if (status == "synced") {
        return qRgb(0x18, 0x7D, 0x79);
    }
    if (status == "pending_sync") {
        return qRgb(0xB3, 0x74, 0x1F);
    }
    if (status == "failed") {
        return qRgb(0xB1, 0x45, 0x2F);
    }
    return std::nullopt;
}

std::vector<PrintingHeaderAction> printingHeaderActions(int windowWidth) {
    using A = PrintingHeaderAction;
    if (windowWidth > 840) {
        return {A::scanTester, A::barcodeManager, A::refresh};
    }
    // 840 still lands here and puts Refresh first; 841 is the first width that leads with the scan
    // tester.
    if (windowWidth >= 640) {
        return {A::refresh, A::scanTester, A::barcodeManager};
    }
    return {A::refresh};
}

int printingMetricCardWidth(int availableWidth) {
    // At 733 the two cards get 360 each: the division rounds down, so cards and gap never exceed
    // the row.
    return availableWidth < 720 ? availableWidth : (availableWidth - 12) / 2;
}

int printingModeCardWidth(int availableWidth) {
    constexpr int kCard = 280;
    constexpr int kGap = 12;
    // The limit is 3 * 280 + 2 * 12 = 864: at 863 a card takes all 863. A negative width gives 0.
    return availableWidth >= 3 * kCard + 2 * kGap ? kCard : std::max(0, availableWidth);
}

}  // namespace nelvo
