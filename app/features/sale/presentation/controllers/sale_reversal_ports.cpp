#include "features/sale/presentation/controllers/sale_reversal_ports.h"

#include "core/json/json_api_read.h"
#include "core/logging/nelvo_logger.h"
#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "features/sale/data/datasources/pos_sale_status_write.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include <utility>

namespace nelvo {

namespace {

const NelvoLogger& reversalLogger() {
    static const NelvoLogger log("SaleReversal");
    return log;
}

}  // namespace

SaleReversalPorts saleReversalPorts(ProviderContainer& container) {
    const auto remote = [&container] { return container.read(posRemoteDataSourceProvider); };
    SaleReversalPorts ports;
    ports.fetchSale = [remote](std::string saleId) { return remote()->fetchSale(std::move(saleId)); };
    const auto database = [&container] { return container.read(appDatabaseProvider); };
    // The stored sale takes the status the service gives it after the reversal, so the sale lists
    // stop showing it as completed at once. Failing to store it does not undo the reversal: the
    // next pull of the sales brings the status too.
    const auto keepStatus = [database](std::string saleId, Json sale) -> QCoro::Task<void> {
        const std::optional<std::string> status =
            json_api::optionalText(json_api::objectOrEmpty(sale), "status");
        if (!status || status->empty() || saleId.empty()) {
            co_return;
        }
        try {
            QCoro::Task<void> storing = recordServiceSaleStatus(database(), std::move(saleId), *status);
            co_await std::move(storing);
        } catch (const std::exception& error) {
            reversalLogger().warning("sale_status_after_reversal_not_stored", nullptr,
                                     std::string(error.what()));
        }
    };
    ports.voidSale = [remote, keepStatus](std::string reason, std::string saleId) -> QCoro::Task<void> {
        const auto keep = keepStatus;  // the frame's own: the lambda may be gone when the answer comes
        QCoro::Task<Json> voiding = remote()->voidSale(std::move(reason), saleId);
        Json sale = co_await std::move(voiding);
        QCoro::Task<void> keeping = keep(saleId, std::move(sale));
        co_await std::move(keeping);
    };
    ports.refundSale = [remote, keepStatus](SaleRefundRequest request) -> QCoro::Task<void> {
        const auto keep = keepStatus;
        const auto service = remote;
        const std::string saleId = request.saleId;
        QCoro::Task<Json> refunding = remote()->refundSale(std::move(request));
        co_await std::move(refunding);
        // The refund's answer is the refund; the sale's new status ("refunded", "partially_refunded")
        // is the sale's own.
        Json sale;
        try {
            QCoro::Task<Json> fetching = service()->fetchSale(saleId);
            sale = co_await std::move(fetching);
        } catch (const std::exception& error) {
            reversalLogger().warning("sale_after_refund_not_read", nullptr, std::string(error.what()));
            co_return;
        }
        QCoro::Task<void> keeping = keep(saleId, std::move(sale));
        co_await std::move(keeping);
    };
    return ports;
}

}  // namespace nelvo
