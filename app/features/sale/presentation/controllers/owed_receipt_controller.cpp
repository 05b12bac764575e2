/*
 * Looks up the stored sale behind an owed receipt and prints it through the sale's preview
 * request. The caller carries the record from takeOwedSale to printReceipt; neither calls the
 * other.
 */
#include "features/sale/presentation/controllers/owed_receipt_controller.h"

#include "core/state/state.h"
#include "features/sale/data/datasources/owed_receipt_store_provider.h"
#include "features/sale/data/datasources/stored_sale_read.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/widgets/invoice_details_sheet.h"

#include <string>
#include <utility>

namespace nelvo {

QCoro::Task<std::optional<PosSaleRecord>> OwedReceiptController::takeOwedSale() const {
    ProviderContainer& container = *container_;
    // The id is taken before the sale is read, and nothing here puts it back if that read fails.
    const std::optional<std::string> owed = container.read(owedReceiptStoreProvider)->take();
    if (!owed) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<PosSaleRecord>> reading =
        readStoredSale(container.read(saleLocalStoreProvider), *owed);
    co_return co_await std::move(reading);
}

QCoro::Task<void> OwedReceiptController::printReceipt(PosSaleRecord sale, const QObject* textContext) const {
    const DocumentPreviewRequest reprint =
        storedSalePreviewRequest(*container_, sale, std::string("sale"), textContext);
    // A request without a thermal action ends the task normally with nothing printed.
    if (reprint.thermalPrintAction) {
        QCoro::Task<void> printing = reprint.thermalPrintAction();
        co_await std::move(printing);
    }
}

}  // namespace nelvo
