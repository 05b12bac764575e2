/*
 * Turns a cart into a sale stored on the device and queued for the service. completeCheckout reads
 * the currency and the device id, lets _buildCheckoutSale settle payments and totals and build the
 * record with its payload, and then writes sale row, stock decrease, outbox entry and cart removal
 * in one transaction. Up to that commit a failure reaches the caller as an exception; after it,
 * trouble with resetting the cart or refreshing the widgets is only logged, because the sale
 * already stands. The collaborators and optional hooks all come from c_, and each hook is checked
 * before it is called.
 */
#include "core/logging/nelvo_logger.h"
#include "core/reliability/fault_point.h"
#include "database/core/app_database.h"
#include "features/products/products.h"
#include "features/sale/data/datasources/cart_local_store.h"
#include "features/sale/data/datasources/sale_local_store.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/data/repositories/sale_payload_builder.h"
#include "features/sale/domain/checkout_document_type.h"
#include "features/sync/sync.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <cctype>
#include <stdexcept>

namespace nelvo {
namespace {

const NelvoLogger& logger() {
    static const NelvoLogger log("PosRepository");
    return log;
}

std::optional<std::string> scopeId(const std::optional<WorkspaceContextSnapshot>& scope) {
    return scope ? std::optional<std::string>(scope->id) : std::nullopt;
}

}  // namespace

// The generated form keeps its hyphens, so code that wants bare hex digits, such as _localNumber,
// has to filter them out.
std::string PosRepository::freshId() const {
    return c_.newId ? c_.newId() : QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString();
}

QCoro::Task<std::optional<std::string>> PosRepository::storeCurrency() const {
    if (!c_.readStoreCurrency) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<std::string>> reading = c_.readStoreCurrency();
    co_return co_await std::move(reading);
}

Json PosRepository::_buildSalePayload(const PosCart& resolved, const std::optional<std::string>& currencyCode,
                                      const std::string& documentType,
                                      const CheckoutPaymentResolution& settled, const AppSession& session,
                                      std::span<const PosTaxProfile> taxProfiles,
                                      SalePayloadIdentity identity, DateTime soldAt) {
    return buildSalePayload({.cart = resolved,
                             .currencyCode = currencyCode,
                             .documentType = documentType,
                             .payments = settled.payments,
                             .session = &session,
                             .taxProfiles = taxProfiles,
                             .totals = settled.totals,
                             .identity = std::move(identity),
                             .soldAt = soldAt});
}

// Builds prefix, local time stamp and up to six hex digits of a fresh id, joined by hyphens.
// Characters that are not hex digits are skipped: an id starting "3f9a-1c2b" gives the suffix
// 3F9A1C, while a supplied id such as "sale-7" gives only AE7, so the suffix can be shorter than
// six.
std::string PosRepository::_localNumber(std::string_view prefix) const {
    // One conversion to local time: each field read on its own converts again, and every
    // conversion asks the C library for the time zone (a file check per call).
    const std::string stamp =
        DateTime::now(*c_.clock).toQDateTime().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString();
    std::string suffix;
    for (const char c : freshId()) {
        if (suffix.size() == 6) {
            break;
        }
        // The cast matters because isxdigit and toupper are undefined for a negative char.
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            suffix.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        }
    }
    return std::string(prefix) + "-" + stamp + "-" + suffix;
}

QCoro::Task<PosCart> PosRepository::loadCart(std::string storageId) {
    QCoro::Task<PosCart> reading = c_.carts->readCart(std::move(storageId));
    co_return co_await std::move(reading);
}

// Deletes the stored cart and then saves an empty one under the same storage id, which is also
// what the caller gets back. The id is moved only at its last use, since both steps need it.
QCoro::Task<PosCart> PosRepository::clearCart(std::string storageId) {
    QCoro::Task<void> deleting = c_.carts->clearCart(storageId);
    co_await std::move(deleting);
    PosCart empty = PosCart::empty(std::move(storageId), *c_.clock);
    QCoro::Task<void> saving = c_.carts->saveCart(empty);
    co_await std::move(saving);
    co_return empty;
}

QCoro::Task<void> PosRepository::_notifyHomeWidgets() {
    if (!c_.refreshHomeWidgets) {
        co_return;
    }
    try {
        // Calling the hook and awaiting its task both sit inside the try, so a failure in either
        // is logged and never leaves this method.
        QCoro::Task<void> refreshing = c_.refreshHomeWidgets();
        co_await std::move(refreshing);
    } catch (...) {
        // The widgets catch up on their next refresh; the sale is stored either way.
        logger().warning("home_widgets_refresh_failed", nullptr, errorText(std::current_exception()));
    }
}

// Settling comes first, because the resolved cart, the payload and the record all take their
// totals from it. Ids, numbers and the sale time are drawn once here and put into both payload and
// record, so the two describe the same sale.
PosRepository::CheckoutSale PosRepository::_buildCheckoutSale(
    const PosCart& cart, const std::string& documentType, const std::string& invoiceNumberPrefix,
    std::span<const CartPayment> payments, const AppSession& session,
    std::span<const PosTaxProfile> taxProfiles, const std::optional<std::string>& currency) const {
    const CheckoutPaymentResolution settled = _resolveCheckoutPayments(cart, payments, session, taxProfiles);
    const PosCart resolved = _resolvedCheckoutCart(cart, session, settled.totals);
    // This one id becomes the record's local id, the payload's client reference and the outbox
    // entry's client reference, which ties the three together.
    const std::string localId = freshId();
    // Each number draws a fresh id and reads the clock for itself, so its suffix is not a piece of
    // localId and its stamp need not equal soldAt to the second.
    const std::string localSaleNumber = _localNumber("SALE");
    const std::string localInvoiceNumber = _localNumber(invoiceNumberPrefix);
    const DateTime soldAt = DateTime::now(*c_.clock);
    Json payload = _buildSalePayload(resolved, currency, documentType, settled, session, taxProfiles,
                                     {.clientReference = localId,
                                      .localSaleNumber = localSaleNumber,
                                      .localInvoiceNumber = localInvoiceNumber},
                                     soldAt);

    const CartTotals& totals = settled.totals;
    PosSaleRecord sale;
    sale.localId = localId;
    sale.localSaleNumber = localSaleNumber;
    sale.localInvoiceNumber = localInvoiceNumber;
    // The record keeps the cart's own store id, even a blank one; only the snapshot is resolved.
    sale.storeId = cart.storeId ? *cart.storeId : scopeId(session.store).value_or("");
    // The cart's branch wins over the session's; with neither, the sale stays without a branch.
    sale.branchId = cart.branchId ? cart.branchId : scopeId(session.branch);
    if (cart.customer) {
        sale.customerId = cart.customer->id;
        sale.customerName = cart.customer->name;
    }
    sale.subtotalMinor = totals.subtotalMinor;
    // Line and order discounts are stored as one sum: 150 off the lines and 50 off the order give
    // 200.
    sale.discountTotalMinor = totals.lineDiscountTotalMinor + totals.orderDiscountTotalMinor;
    sale.taxTotalMinor = totals.taxTotalMinor;
    sale.feeTotalMinor = totals.feeTotalMinor;
    sale.grandTotalMinor = totals.grandTotalMinor;
    sale.paidTotalMinor = totals.paidTotalMinor;
    sale.changeTotalMinor = totals.changeTotalMinor;
    sale.dueTotalMinor = totals.dueTotalMinor;
    sale.customerBalanceAppliedMinor = totals.customerBalanceAppliedMinor;
    sale.debtAmountMinor = totals.debtAmountMinor;
    sale.status = "completed";
    sale.syncStatus = "pending_sync";
    sale.syncSource = "offline";
    sale.payments = settled.payments;
    sale.cartSnapshot = resolved;
    // The record gets a copy, because the payload itself is moved into the result below.
    sale.remotePayload = JsonObject(payload);
    sale.soldAt = soldAt;
    return CheckoutSale{.sale = std::move(sale), .resolved = resolved, .payload = std::move(payload)};
}

// The arguments are taken by value because the coroutine suspends several times and must not
// depend on objects the caller may have destroyed by then.
QCoro::Task<PosCheckoutResult> PosRepository::completeCheckout(PosCart cart, std::string documentType,
                                                               std::string invoiceNumberPrefix,
                                                               std::vector<CartPayment> payments,
                                                               AppSession session,
                                                               std::vector<PosTaxProfile> taxProfiles) {
    // Checked before anything is read or written, so a missing outbox leaves cart and stock as
    // they were.
    if (!c_.outbox) {
        throw std::logic_error("A checkout needs the sales outbox: the sale would never be sent.");
    }
    QCoro::Task<std::optional<std::string>> readingCurrency = storeCurrency();
    const std::optional<std::string> currency = co_await std::move(readingCurrency);
    CheckoutSale built =
        _buildCheckoutSale(cart, documentType, invoiceNumberPrefix, payments, session, taxProfiles, currency);
    // These are references into built, and localId points into the sale itself. The sale may
    // therefore be moved out only in the final return, after the last use of localId in the log
    // call.
    PosSaleRecord& sale = built.sale;
    const PosCart& resolved = built.resolved;
    const std::string& localId = sale.localId;

    std::optional<std::string> deviceId;
    if (c_.readDeviceId) {
        QCoro::Task<std::string> readingDevice = c_.readDeviceId();
        deviceId = co_await std::move(readingDevice);
    }
    // Takes over the built payload; the sale record holds its own copy. Without a tenant in the
    // session the business id is empty text.
    const OutboxRepository::NewSale queued{
        .clientReference = localId,
        .branchId = sale.branchId,
        .businessId = session.tenant ? session.tenant->code : std::string(),
        .deviceId = deviceId,
        .payload = std::move(built.payload)};
    const bool lowersStock = checkoutDocumentTypeAffectsStock(documentType);
    // The row is prepared ahead of the transaction, so an exception from the conversion comes
    // before any write.
    const db::PosSaleEntriesCompanion saleRow = c_.sales->saleRowOf(sale);
    const std::shared_ptr<AppDatabase> database = c_.catalogue->database();
    // Runs for the document type "sale" alone and before the commit, so the hook may hear of an id
    // whose transaction then fails.
    if (documentType == "sale" && c_.saleAboutToCommit) {
        c_.saleAboutToCommit(localId);
    }
    // The commit point: before it nothing of the sale exists, after it all of it does.
    QCoro::Task<void> committing = database->transaction([&](SqlConnection& connection) {
        // All writes go through the connection handed in, which is what makes them part of this
        // one transaction. Documents that do not affect stock are still stored and queued; only
        // the stock step is left out for them.
        c_.sales->insertSaleRow(connection, saleRow);
        if (lowersStock) {
            _applyLocalStockAfterCheckout(connection, resolved);
        }
        c_.outbox->enqueue(connection, queued);
        // The sold cart goes with the sale: a cart still stored after the commit would be offered
        // again on the next start and could be sold twice.
        c_.carts->clearCart(connection, cart.id);
        reachFaultPoint(fault_points::kCheckoutBeforeCommit);
    });
    // A failed commit leaves the method here, before the cart is reset and before any result is
    // returned.
    co_await std::move(committing);
    reachFaultPoint(fault_points::kCheckoutAfterCommit);

    try {
        // The transaction has already removed the stored cart; this call is there to put the empty
        // cart in its place for the next sale.
        QCoro::Task<PosCart> clearing = clearCart(cart.id);
        co_await std::move(clearing);
    } catch (const std::exception& error) {
        // Reporting this would let the cashier retry a sale that is already stored and queued.
        logger().error("cart_clear_after_checkout_failed", Json{{"local_id", localId}}, errorText(error));
    }
    QCoro::Task<void> notifying = _notifyHomeWidgets();
    co_await std::move(notifying);
    co_return PosCheckoutResult{.sale = std::move(sale),
                                .savedOffline = true,
                                .message = std::string(PosCheckoutResult::kSavedOfflineMessage)};
}

}  // namespace nelvo
