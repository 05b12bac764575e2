#pragma once

#include "core/json/json.h"
#include "features/operations/domain/stock_transfer_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// Whether a transfer's status (any case) may be dispatched or received.
bool transferCanDispatch(std::string_view status);
bool transferCanReceive(std::string_view status);

// How the transfer pill reads a status, compared in lower case.
enum class TransferStatusLabel {
    pending,
    draft,
    inTransit,
    dispatched,
    cancelled,
    rejected,
    received,
    completed,
    other  // shown as the status text itself
};
enum class TransferStatusTone { waiting, inProgress, failed, success };
TransferStatusLabel transferStatusLabel(std::string_view status);
TransferStatusTone transferStatusTone(std::string_view status);

// A linked document's type as shown: none for "stock_transfer_note" (the caller's own text), else
// the type with every "_" as a blank.
std::optional<std::string> plainDocumentTypeLabel(std::string_view documentType);

// What the transfer editor holds when Create is pressed.
struct TransferEditorInput {
    std::string storeId{};
    std::optional<std::string> fromBranchId{};
    std::optional<std::string> toBranchId{};
    std::optional<std::string> productId{};
    std::optional<std::string> productUnitCode{};
    std::string quantityText = "1";
    std::string notes{};
};

// The first problem of each field, none when it is fine.
enum class TransferFieldProblem { none, required, sameBranch, notANumber, invalidQuantity };
TransferFieldProblem transferSourceProblem(const TransferEditorInput& input);
TransferFieldProblem transferDestinationProblem(const TransferEditorInput& input);
TransferFieldProblem transferProductProblem(const TransferEditorInput& input);
TransferFieldProblem transferQuantityProblem(const TransferEditorInput& input);

// The body of POST "/transfers": one line with the product and the requested quantity.
Json createTransferBody(const TransferEditorInput& input);
// {"lines": [{"id", "dispatched_quantity": requested}]}, in line order.
Json dispatchTransferBody(const StockTransferRecord& transfer);
// {"lines": [{"id", "received_quantity": dispatched}]}, in line order.
Json receiveTransferBody(const StockTransferRecord& transfer);

}  // namespace nelvo
