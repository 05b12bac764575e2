/*
 * Reads two fiscal texts of a sale from the service and yields empty ones when they cannot be had.
 * fetchSaleFiscalInfo awaits the service's answer and hands it to saleFiscalInfoFrom, which picks
 * the values out of the JSON.
 */
#include "features/sale/presentation/controllers/sale_fiscal_info.h"

#include "core/state/state.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"
#include "features/sale/presentation/controllers/pos_logger.h"
#include "features/sale/presentation/controllers/pos_providers.h"

namespace nelvo {
namespace {

// A number or boolean is given as its JSON text, so 1234 becomes "1234"; null, an object or an
// array counts as absent.
std::optional<std::string> textForm(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return std::nullopt;
    }
    if (found->is_string()) {
        return found->get<std::string>();
    }
    if (found->is_number() || found->is_boolean()) {
        return found->dump();
    }
    return std::nullopt;
}

}  // namespace

SaleFiscalInfo saleFiscalInfoFrom(const Json& serviceSale) {
    if (!serviceSale.is_object()) {
        return {};
    }
    const auto fiscal = serviceSale.find("fiscal");
    if (fiscal == serviceSale.end() || !fiscal->is_object()) {
        return {};
    }
    return {textForm(*fiscal, "provider_invoice_number"), textForm(*fiscal, "qr_value")};
}

// The sale is taken by value so that the coroutine owns it, and its remote id, while the request
// is pending.
QCoro::Task<SaleFiscalInfo> fetchSaleFiscalInfo(ProviderContainer& container, PosSaleRecord sale) {
    if (!sale.remoteSaleId || sale.remoteSaleId->empty()) {
        co_return SaleFiscalInfo{};
    }
    SaleFiscalInfo info;
    // The co_await stays inside the try because a failed request throws there, when the coroutine
    // resumes.
    try {
        const auto remote = container.read(posRemoteDataSourceProvider);
        QCoro::Task<Json> fetching = remote->fetchSale(*sale.remoteSaleId);
        const Json answer = co_await std::move(fetching);
        info = saleFiscalInfoFrom(answer);
    } catch (...) {
        // The receipt prints without the fiscal details.
        posLogger().warning("sale_fiscal_info_unavailable", nullptr, errorText(std::current_exception()));
        info = {};
    }
    co_return info;
}

}  // namespace nelvo
