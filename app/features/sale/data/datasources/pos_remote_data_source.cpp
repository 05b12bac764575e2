/*
 * Reads the store's catalogue, customers and barcode settings from the service and asks it to
 * preview sales and resolve barcodes. Products and customers come in pages through fetchPagedEach,
 * which decodes pages while further ones are fetched and hands them on in order; fetchPaged builds
 * on it to collect a whole list. Unpaged lists go through readListAnswer and single records
 * through dataObject. Each request is made with an ApiCall from sessionCall.
 */
#include "features/sale/data/datasources/pos_remote_data_source.h"

#include "core/network/api_path.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/json/paged_list_items.h"
#include "core/json/paged_record_decoder.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/service_answer.h"
#include "core/network/service_list_pages.h"
#include "core/value/append_moved.h"
#include "core/value/mapped.h"
#include "features/auth/auth.h"

#include <exception>
#include <optional>
#include <stdexcept>

namespace nelvo {
PosRemoteDataSource::PosRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                         std::shared_ptr<AuthLocalDataSource> auth, ServiceListBounds bounds)
    : client_(std::move(client)), auth_(std::move(auth)), bounds_(bounds) {}

QCoro::Task<Json> PosRemoteDataSource::previewSale(Json payload) {
    const ApiCall call = co_await sessionCall();
    QCoro::Task<Json> posting = client_->postJson(QStringLiteral("sales/preview"), std::move(payload), call);
    const Json answer = co_await std::move(posting);
    co_return dataObject(answer);
}

QCoro::Task<ApiCall> PosRemoteDataSource::sessionCall() {
    // The session is asked for anew on each call and not kept in this class.
    co_return co_await sessionApiCall(*auth_);
}

// The template is defined in this source file and not in the header, so it can be instantiated
// only here.
template <class Model>
QCoro::Task<void> PosRemoteDataSource::fetchPagedEach(
    QString path, std::string storeId, std::function<Model(const Json&)> decode,
    std::function<QCoro::Task<void>(std::vector<Model>)> take, PagedListBounds bounds) {
    // Asked for once, so all pages of a list are fetched with the same session data.
    const ApiCall call = co_await sessionCall();
    PagedRecordDecoder<Model> decoder(std::move(decode));
    std::exception_ptr fetchFailure;
    // True only while `take` runs. A throw leaves it set, which is how the catch block tells the
    // taker's failure from one of the fetch.
    bool taking = false;
    // Copied before path is moved into serviceListPages, as the name is still needed for messages
    // afterwards.
    const std::string name = path.toStdString();
    try {
        // Each page goes to the decoder's helper threads before the next is asked for, and the
        // pages read by then are handed on in order. A page with a record that cannot be read ends
        // the fetch at the next page.
        QCoro::Task<void> reading = readPagedList(
            name, bounds,
            serviceListPages(client_, call, std::move(path),
                             Json{{"store_id", storeId}, {"include_inactive", true}}, kPageSize),
            [&](ListPage page) -> QCoro::Task<void> {
                if (decoder.failed()) {
                    // This error only stops the reading. The failed record's own error comes out
                    // of nextPage below, before this one would be rethrown.
                    throw std::runtime_error("A record of " + name + " could not be read.");
                }
                decoder.add(std::move(page.answer), "data");
                // Takes just the pages that are already decoded, which may be none or several. If
                // page 1 is not ready when it is added, the loop ends at once; if both are ready
                // after page 2 arrives, page 1 and then page 2 are taken.
                while (std::optional<std::vector<Model>> models = decoder.takeReadPage()) {
                    taking = true;
                    QCoro::Task<void> taken = take(std::move(*models));
                    co_await std::move(taken);
                    taking = false;
                }
            });
        co_await std::move(reading);
    } catch (...) {
        // The taker has refused the data, so its failure leaves at once and the remaining pages
        // are not gone through.
        if (taking) {
            throw;
        }
        // The failure is kept for later because co_await is not allowed inside a catch handler,
        // and the pages still being decoded have to be awaited first.
        fetchFailure = std::current_exception();
    }
    // A record that failed on an earlier page is the failure the fetch reports, as when every page
    // was read before the next was asked for. Once the fetch failed, the pages still read are only
    // checked: nobody takes an incomplete list.
    for (;;) {
        // Waits for the next page in order; an empty result means that no page is left.
        QCoro::Task<std::optional<std::vector<Model>>> reading = decoder.nextPage();
        std::optional<std::vector<Model>> models = co_await std::move(reading);
        if (!models) {
            break;
        }
        if (!fetchFailure) {
            QCoro::Task<void> taken = take(std::move(*models));
            co_await std::move(taken);
        }
    }
    // Reached only when no record failed in the loop above, so the fetch's own failure is now the
    // one to report.
    if (fetchFailure) {
        std::rethrow_exception(fetchFailure);
    }
}

template <class Model>
QCoro::Task<std::vector<Model>> PosRemoteDataSource::fetchPaged(QString path, std::string storeId,
                                                                std::function<Model(const Json&)> decode) {
    std::vector<Model> models;
    // The callback appends to models by reference, which holds because the fetch is awaited in
    // this same frame. If it fails, the pages collected so far are dropped with the frame and the
    // caller gets only the exception.
    QCoro::Task<void> fetching = fetchPagedEach<Model>(
        std::move(path), std::move(storeId), std::move(decode),
        [&models](std::vector<Model> page) -> QCoro::Task<void> {
            appendMoved(models, std::move(page));
            co_return;
        },
        bounds_.held);
    co_await std::move(fetching);
    co_return models;
}

QCoro::Task<void> PosRemoteDataSource::fetchProductPages(std::string storeId, ProductPageTaker take) {
    // Not a coroutine itself: it returns the inner task, which owns its arguments because they are
    // passed by value. The bounds for streamed lists apply, since the pages are not collected
    // here.
    return fetchPagedEach<PosProduct>("/products", std::move(storeId), &PosProduct::fromApi, std::move(take),
                                      bounds_.streamed);
}

QCoro::Task<PosProduct> PosRemoteDataSource::fetchProduct(std::string productId) {
    const QString path = apiPath(u"products/{}", {QString::fromStdString(productId)});
    const ApiCall call = co_await sessionCall();
    QCoro::Task<Json> fetching = client_->getJson(path, call);
    const Json answer = co_await std::move(fetching);
    co_return PosProduct::fromApi(dataObject(answer));
}

QCoro::Task<std::vector<PosCustomer>> PosRemoteDataSource::fetchCustomers(std::string storeId) {
    // Goes through fetchPaged, so the bounds for lists held in memory apply and the caller gets
    // either the full list or a failure.
    return fetchPaged<PosCustomer>("/customers", std::move(storeId), &PosCustomer::fromApi);
}

QCoro::Task<std::vector<PosCategory>> PosRemoteDataSource::fetchCategories(std::string storeId) {
    const ApiCall call = co_await sessionCall();
    QCoro::Task<std::shared_ptr<const ParsedJson>> fetching =
        client_->getParsedJson("/product-categories", call, Json{{"store_id", storeId}});
    const std::shared_ptr<const ParsedJson> answer = co_await std::move(fetching);
    // Categories come in one answer without paging, so neither kPageSize nor bounds_ plays a part.
    co_return mapped(readListAnswer(*answer, "product-categories"), &PosCategory::fromApi);
}

QCoro::Task<PosBarcodeResolution> PosRemoteDataSource::resolveBarcode(
    std::string barcode, std::optional<std::string> branchId, bool log, std::string purpose,
    std::string scanContext, std::string sourceChannel, std::string storeId) {
    const ApiCall call = co_await sessionCall();
    // An absent branch is sent as null, so the key is always there. The parameters include several
    // strings in a row, and swapping two of them still compiles, so check the order at each call.
    Json body{{"barcode", std::move(barcode)},
              {"store_id", std::move(storeId)},
              {"branch_id", branchId ? Json(*branchId) : Json(nullptr)},
              {"source_channel", std::move(sourceChannel)},
              {"scan_context", std::move(scanContext)},
              {"purpose", std::move(purpose)},
              {"log", log}};
    QCoro::Task<Json> posting = client_->postJson(QStringLiteral("barcodes/resolve"), std::move(body), call);
    const Json answer = co_await std::move(posting);
    co_return PosBarcodeResolution::fromApi(dataObject(answer));
}

QCoro::Task<std::vector<Json>> PosRemoteDataSource::fetchStoreList(QString path, std::string storeId) {
    const ApiCall call = co_await sessionCall();
    // path is passed without a move because it is read again below, as the name given to
    // readListAnswer.
    QCoro::Task<std::shared_ptr<const ParsedJson>> fetching =
        client_->getParsedJson(path, call, Json{{"store_id", storeId}});
    const std::shared_ptr<const ParsedJson> answer = co_await std::move(fetching);
    co_return readListAnswer(*answer, path.toStdString());
}

QCoro::Task<std::vector<PosBarcodeGenerationRule>> PosRemoteDataSource::fetchBarcodeGenerationRules(
    std::string storeId) {
    QCoro::Task<std::vector<Json>> fetching =
        fetchStoreList(QStringLiteral("barcode-generation-rules"), std::move(storeId));
    const std::vector<Json> items = co_await std::move(fetching);
    // fetchStoreList returns plain JSON items, so the conversion to the model happens here and a
    // bad record fails the whole list.
    co_return mapped(items, &PosBarcodeGenerationRule::fromApi);
}

QCoro::Task<std::vector<PosBarcodeLabelTemplate>> PosRemoteDataSource::fetchBarcodeLabelTemplates(
    std::string storeId) {
    QCoro::Task<std::vector<Json>> fetching =
        fetchStoreList(QStringLiteral("barcode-label-templates"), std::move(storeId));
    const std::vector<Json> items = co_await std::move(fetching);
    co_return mapped(items, &PosBarcodeLabelTemplate::fromApi);
}

}  // namespace nelvo
