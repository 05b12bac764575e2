#pragma once

#include "core/json/json.h"
#include "features/sale/domain/pos_sale_record.h"

#include <QCoroTask>

#include <functional>
#include <optional>
#include <string>

namespace nelvo {

class ProviderContainer;

// The tax authority's marks of a sale, printed on reprints.
struct SaleFiscalInfo {
    std::optional<std::string> providerInvoiceNumber{};
    std::optional<std::string> qrValue{};
    bool operator==(const SaleFiscalInfo&) const = default;
};

// The "fiscal" object of the service's form of a sale; none of either where it is missing or not
// of the expected shape.
SaleFiscalInfo saleFiscalInfoFrom(const Json& serviceSale);

// Asks the service for the sale's fiscal marks. A sale the service has not received yet asks
// nothing; any failure (no session, no network, an error answer, a strange shape) gives none of
// either, quietly: a reprint goes ahead without them.
QCoro::Task<SaleFiscalInfo> fetchSaleFiscalInfo(ProviderContainer& container, PosSaleRecord sale);

}  // namespace nelvo
