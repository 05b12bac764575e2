#pragma once

#include "features/sale/domain/pos_sale_record.h"

#include <QCoroTask>

#include <optional>

class QObject;

namespace nelvo {

class ProviderContainer;

// The receipt the till still owes after it stopped between storing a sale and printing it.
class OwedReceiptController {
public:
    explicit OwedReceiptController(ProviderContainer& container) : container_(&container) {}

    // The stored sale whose receipt is owed, let go as it is read so it is offered once; none when
    // no receipt is owed or the owed sale was never stored.
    QCoro::Task<std::optional<PosSaleRecord>> takeOwedSale() const;
    // Prints the receipt as a reprint from the sale's details would; `textContext` gives the texts.
    QCoro::Task<void> printReceipt(PosSaleRecord sale, const QObject* textContext) const;

private:
    ProviderContainer* container_;
};

}  // namespace nelvo
