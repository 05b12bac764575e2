/*
 * Sends product and customer changes to the service first and writes the local stores only after
 * the service has answered, so a failed remote call leaves the device's copy as it was. A product
 * save that meets a 404 searches the store's remote products for a replacement id before sending
 * the payload again. Whatever the service returns is reconciled with the payload and the earlier
 * local product before it is stored. Media uploads and external product lookups pass through to
 * the service and write nothing locally.
 */
#include "features/sale/data/repositories/pos_repository.h"

#include "core/errors/nelvo_api_exception.h"
#include "features/customers/customers.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/products/products.h"
#include "features/sale/data/datasources/pos_remote_data_source.h"

#include <exception>

namespace nelvo {
namespace {

bool isNotFound(const NelvoApiException& error) {
    return error.statusCode() == 404;
}

// An absent id stays absent, while a present one may be empty after trimming, so saveProduct has
// to test for both.
std::optional<std::string> trimmedId(const std::optional<std::string>& id) {
    return id ? std::optional<std::string>(PosRepository::_trimPayloadValue(id)) : std::nullopt;
}

}  // namespace

// Gives three kinds of answer: no id when the payload names no store, previousId itself when the
// service still lists it, and otherwise whatever _singleRemoteProductMatch makes of the collected
// candidates. The caller reads previousId coming back as a sign that a retry is pointless.
QCoro::Task<std::optional<std::string>> PosRepository::_resolveRemoteProductIdForRetry(
    std::string previousId, Json payload, std::optional<PosProduct> previous) {
    // The contains check comes before the lookup because operator[] on a non-const JSON object
    // would insert the missing key, and the payload is used again for matching.
    const auto storeValue =
        payload.is_object() && payload.contains("store_id") && payload["store_id"].is_string()
            ? std::optional<std::string>(payload["store_id"].get<std::string>())
            : std::nullopt;
    const std::string storeId = _trimPayloadValue(storeValue);
    if (storeId.empty()) {
        co_return std::nullopt;
    }
    const auto mayMatch = _remoteProductRetryFilter(previousId, payload, previous);
    std::vector<PosProduct> remote;
    bool stillListed = false;
    // The callback keeps only possible matches, so the whole remote catalogue is never collected
    // here. It captures locals by reference, so the fetch must be awaited before this function
    // returns.
    QCoro::Task<void> fetching =
        c_.remote->fetchProductPages(storeId, [&](std::vector<PosProduct> page) -> QCoro::Task<void> {
            for (PosProduct& product : page) {
                if (product.id == previousId) {
                    stillListed = true;
                } else if (mayMatch(product)) {
                    remote.push_back(std::move(product));
                }
            }
            co_return;
        });
    co_await std::move(fetching);
    if (stillListed) {
        co_return previousId;
    }
    co_return _singleRemoteProductMatch(remote, previousId, payload, previous);
}

QCoro::Task<PosProduct> PosRepository::saveProduct(Json payload, std::optional<std::string> productId) {
    const std::optional<std::string> id = trimmedId(productId);
    // Read before anything is sent, because the retry path deletes this row and both the matching
    // and the final merge still need its old values.
    std::optional<PosProduct> previous;
    if (id && !id->empty()) {
        QCoro::Task<std::optional<PosProduct>> reading = c_.catalogue->readProduct(*id);
        previous = co_await std::move(reading);
    }
    std::optional<PosProduct> saved;
    // A catch handler cannot contain co_await, so the 404 is kept here and the recovery runs after
    // the try block.
    std::exception_ptr notFound;
    try {
        QCoro::Task<PosProduct> sending = c_.remote->saveProduct(payload, id);
        saved = co_await std::move(sending);
    } catch (const NelvoApiException& error) {
        if (!isNotFound(error) || !id || id->empty()) {
            throw;
        }
        notFound = std::current_exception();
    }
    if (!saved) {
        // The service does not know this id (the product was re-created or merged there): find the
        // product it holds now, so that the edit lands on it instead of making a duplicate.
        QCoro::Task<std::optional<std::string>> resolving =
            _resolveRemoteProductIdForRetry(*id, payload, previous);
        const std::optional<std::string> found = co_await std::move(resolving);
        // With id "p1", finding "p1" rethrows the first 404, finding "p7" sends the payload under
        // "p7", and finding nothing sends it without an id, as for a new product.
        if (found == id) {
            std::rethrow_exception(notFound);
        }
        QCoro::Task<PosProduct> resending = c_.remote->saveProduct(payload, found);
        saved = co_await std::move(resending);
        // The row under the old id goes only once the second send has succeeded; if that send
        // throws, the local product is still there.
        QCoro::Task<void> deleting = c_.catalogue->deleteProduct(*id);
        co_await std::move(deleting);
    }
    PosProduct merged = _reconcileSavedProductWithPayload(std::move(*saved), payload, previous);
    QCoro::Task<void> storing = c_.catalogue->upsertProduct(merged);
    co_await std::move(storing);
    // The operations store is optional. It receives the merged product, the same one the catalogue
    // has just stored, so both work from one set of values.
    if (c_.operationsLocal) {
        QCoro::Task<void> syncingStock = c_.operationsLocal->syncInventorySnapshotWithProduct(merged);
        co_await std::move(syncingStock);
    }
    QCoro::Task<void> notifying = _notifyHomeWidgets();
    co_await std::move(notifying);
    co_return merged;
}

// An id that is empty after trimming ends the call before the service, the catalogue or the
// widgets are touched.
QCoro::Task<void> PosRepository::deleteProduct(std::string productId) {
    const std::string id = _trimPayloadValue(productId);
    if (id.empty()) {
        co_return;
    }
    try {
        QCoro::Task<void> deleting = c_.remote->deleteProduct(id);
        co_await std::move(deleting);
    } catch (const NelvoApiException& error) {
        // Already gone on the service: the local copy goes too.
        if (!isNotFound(error)) {
            throw;
        }
    }
    QCoro::Task<void> deletingLocally = c_.catalogue->deleteProduct(id);
    co_await std::move(deletingLocally);
    QCoro::Task<void> notifying = _notifyHomeWidgets();
    co_await std::move(notifying);
}

QCoro::Task<std::string> PosRepository::uploadProductMedia(QByteArray bytes, QString fileName,
                                                           std::string productId, std::string mediaType) {
    QCoro::Task<std::string> uploading = c_.remote->uploadProductMedia(
        std::move(bytes), std::move(fileName), std::move(productId), std::move(mediaType));
    co_return co_await std::move(uploading);
}

// Stores and returns the customer as the service answered it, not the payload that was sent.
QCoro::Task<PosCustomer> PosRepository::saveCustomer(std::optional<std::string> customerId, Json payload) {
    QCoro::Task<PosCustomer> sending = c_.remote->saveCustomer(std::move(customerId), std::move(payload));
    PosCustomer customer = co_await std::move(sending);
    QCoro::Task<void> storing = c_.customers->upsertCustomer(customer);
    co_await std::move(storing);
    co_return customer;
}

QCoro::Task<std::vector<ExternalProductSuggestion>> PosRepository::externalProductSuggestions(
    std::string query, int limit) {
    QCoro::Task<std::vector<ExternalProductSuggestion>> fetching =
        c_.remote->fetchExternalProductSuggestions(std::move(query), limit);
    co_return co_await std::move(fetching);
}

// A 404 means the barcode is unknown and becomes an empty result; any other service error, such as
// a 500, still reaches the caller.
QCoro::Task<std::optional<ExternalProductInfo>> PosRepository::externalProductInfo(std::string barcode) {
    try {
        QCoro::Task<ExternalProductInfo> fetching = c_.remote->fetchExternalProductInfo(std::move(barcode));
        co_return co_await std::move(fetching);
    } catch (const NelvoApiException& error) {
        if (!isNotFound(error)) {
            throw;
        }
    }
    co_return std::nullopt;
}

}  // namespace nelvo
