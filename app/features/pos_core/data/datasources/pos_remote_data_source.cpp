/*
 * Fetches sale data from the service for the stored session: each public fetch obtains its ApiCall
 * through sessionCall before it sends a request, and decodes the "data" of the answer into models.
 * Products and customers go through fetchPagedEach, which requests page after page, lets a
 * PagedRecordDecoder turn them into models and awaits a callback with the decoded pages. Products
 * are streamed to the caller's callback, customers are gathered by fetchPaged into one vector, and
 * the other lists take a single request. The coroutines read client_, auth_ and bounds_ through
 * this object, so it must outlive the tasks it returns.
 */
#include "features/pos_core/data/datasources/pos_remote_data_source.h"

#include "core/network/api_path.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/json/paged_list_items.h"
#include "core/network/nelvo_api_client.h"
#include "core/value/append_moved.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/auth/data/session_api_call.h"
#include "features/pos_core/data/datasources/service_answer.h"
#include "features/pos_core/data/mapped.h"
#include "features/pos_core/data/paged_record_decoder.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>

namespace nelvo {
namespace {

// Page numbers beyond this read as not given.
constexpr std::int64_t kMaxPageNumber = 1'000'000'000;

// A page number the service gave, when it is a whole number from 1 to kMaxPageNumber; anything
// else (a fraction, 1e300, a number past what a page count can be) reads as not given.
std::optional<std::int64_t> pageNumber(const Json& meta, std::string_view key) {
    const Json* value = findJsonMember(meta, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    std::optional<std::int64_t> number;
    if (value->is_number_integer()) {
        number = value->get<std::int64_t>();
    } else if (value->is_number_unsigned()) {
        const auto unsignedNumber = value->get<std::uint64_t>();
        number = unsignedNumber > std::uint64_t(kMaxPageNumber)
                     ? std::nullopt
                     : std::optional<std::int64_t>(std::int64_t(unsignedNumber));
    } else if (value->is_number_float()) {
        const double real = value->get<double>();
        // The size is tested before the cast because converting a double outside the int64 range
        // is undefined. 3.0 becomes 3, while 2.5 and 1e300 leave the number empty.
        if (std::isfinite(real) && real == std::trunc(real) && std::fabs(real) <= 1e15) {
            number = std::int64_t(real);
        }
    } else if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        std::int64_t parsed = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // The whole text must have been used: "12" gives 12, but "12a", " 12" and an empty text
        // leave the number empty, since from_chars neither skips blanks nor reports what follows
        // the digits as an error.
        if (ec == std::errc() && end == text.data() + text.size()) {
            number = parsed;
        }
    }
    // One range test serves numbers and texts alike, so 0 and negative values also read as not
    // given and the caller's fallback applies.
    if (!number || *number < 1 || *number > kMaxPageNumber) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

PosRemoteDataSource::PosRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                         std::shared_ptr<AuthLocalDataSource> auth, PagedFetchBounds bounds)
    : client_(std::move(client)), auth_(std::move(auth)), bounds_(bounds) {}

QCoro::Task<Json> PosRemoteDataSource::previewSale(Json payload) {
    const ApiCall call = co_await sessionCall();
    QCoro::Task<Json> posting = client_->postJson(QStringLiteral("sales/preview"), std::move(payload), call);
    const Json answer = co_await std::move(posting);
    co_return dataObject(answer);
}

QCoro::Task<ApiCall> PosRemoteDataSource::sessionCall() {
    co_return co_await sessionApiCall(*auth_);
}

// Gives the decoded pages to `take`, awaiting each call before it makes the next one. The task can
// still fail after some pages were taken, so a taker may treat what it has as the whole list only
// once the task has ended without an exception.
template <class Model>
QCoro::Task<void> PosRemoteDataSource::fetchPagedEach(
    QString path, std::string storeId, std::function<Model(const Json&)> decode,
    std::function<QCoro::Task<void>(std::vector<Model>)> take, std::size_t byteBound) {
    const ApiCall call = co_await sessionCall();
    PagedRecordDecoder<Model> decoder(
        [decode = std::move(decode)](const Json& item) { return decode(dataItem(item)); });
    // Kept for later because co_await is not allowed inside a catch handler, and the decoder has
    // to be read to its end before the failure is reported.
    std::exception_ptr fetchFailure;
    // Tells a failure of `take` from a failure of the fetch: the first leaves at once, the second
    // waits until the pages already read are checked.
    bool taking = false;
    try {
        std::int64_t page = 1;
        std::size_t bytes = 0;
        bool complete = false;
        // Each page names the next. A page that names no new one, a page of nothing that names
        // more, or pages past the byte bound end the fetch at once: a service that never stops must
        // not hold the refresh, nor the disk, until it runs out. A page with a record that cannot
        // be read ends the fetch as it is.
        while (!complete && !decoder.failed()) {
            Json query = Json::object();
            query["store_id"] = storeId;
            query["per_page"] = kPageSize;
            query["include_inactive"] = true;
            query["page"] = page;
            QCoro::Task<std::shared_ptr<const ParsedJson>> fetching =
                client_->getParsedJson(path, call, std::move(query));
            std::shared_ptr<const ParsedJson> answer = co_await std::move(fetching);
            Json meta = answer->member("meta");
            if (!meta.is_object()) {
                // Without a usable "meta" both page numbers below fall back to the requested page,
                // so the current page counts as the last one and the fetch ends normally after it.
                meta = Json::object();
            }
            // The sum runs over all pages of this fetch, and it is tested before the page reaches
            // the decoder, so the page that breaks the bound is not decoded.
            bytes += answer->bytes();
            requireWithinByteBound(path.toStdString(), bytes, byteBound);
            // Read before the answer is moved into the decoder, since the pointer is empty
            // afterwards.
            const std::size_t records = answer->memberSize("data");
            if (hasDataItems(*answer)) {
                decoder.add(std::move(answer), "data");
            }
            const std::int64_t current = pageNumber(meta, "current_page").value_or(page);
            // For requested page 2, an answer with current 2 and last 5 leads on to page 3; with
            // no last page given it equals the current one and the list is complete.
            const std::int64_t lastPage = pageNumber(meta, "last_page").value_or(current);
            // Tested before the check for a repeated page, so an answer that names itself the last
            // page ends the fetch normally even when its number is lower than the one requested.
            if (current >= lastPage) {
                complete = true;
            } else if (current < page) {
                // The same or an earlier page again: every page after it was asked for already.
                throw std::runtime_error("The service kept naming further pages of " + path.toStdString() +
                                         ".");
            } else {
                requireRecordsBeforeMorePages(path.toStdString(), records);
                // Here current is at least the requested page, so the number asked for grows with
                // each round. An answer naming page 4 of 6 to a request for page 3 makes 5 the
                // next request.
                page = current + 1;
            }
            // Nothing is awaited to get these pages, so the loop takes only what the decoder has
            // ready; the remaining pages come from nextPage after the last request.
            while (std::optional<std::vector<Model>> models = decoder.takeReadPage()) {
                taking = true;
                QCoro::Task<void> taken = take(std::move(*models));
                co_await std::move(taken);
                // Reached only when `take` succeeded. If it throws, the flag is still set when the
                // handler looks at it.
                taking = false;
            }
        }
    } catch (...) {
        if (taking) {
            throw;
        }
        fetchFailure = std::current_exception();
    }
    // A record that failed on an earlier page is the failure the fetch reports, as when every page
    // was read before the next was asked for. Once the fetch failed, the pages still read are only
    // checked: nobody takes an incomplete list.
    for (;;) {
        // An exception from nextPage leaves the function here, ahead of the rethrow below, which
        // is how a record failure takes precedence over fetchFailure.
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
    if (fetchFailure) {
        std::rethrow_exception(fetchFailure);
    }
}

// Gathers the pages into one list, all or nothing: a failure on a later page discards the models
// already collected. As the whole list is held in memory, it has its own byte bound,
// gatheredBytes.
template <class Model>
QCoro::Task<std::vector<Model>> PosRemoteDataSource::fetchPaged(QString path, std::string storeId,
                                                                std::function<Model(const Json&)> decode) {
    std::vector<Model> models;
    // The callback appends through a reference to `models`, which stays valid because this
    // coroutine's frame lives until the fetch has been awaited.
    QCoro::Task<void> fetching = fetchPagedEach<Model>(
        std::move(path), std::move(storeId), std::move(decode),
        [&models](std::vector<Model> page) -> QCoro::Task<void> {
            appendMoved(models, std::move(page));
            co_return;
        },
        bounds_.gatheredBytes);
    co_await std::move(fetching);
    co_return models;
}

// Not a coroutine itself: it hands on the task of fetchPagedEach, whose parameters are taken by
// value, so nothing in that task refers to this call's arguments after it returns.
QCoro::Task<void> PosRemoteDataSource::fetchProductPages(std::string storeId, ProductPageTaker take) {
    return fetchPagedEach<PosProduct>("/products", std::move(storeId), &PosProduct::fromApi, std::move(take),
                                      bounds_.streamedBytes);
}

QCoro::Task<PosProduct> PosRemoteDataSource::fetchProduct(std::string productId) {
    const QString path = apiPath(u"products/{}", {QString::fromStdString(productId)});
    const ApiCall call = co_await sessionCall();
    QCoro::Task<Json> fetching = client_->getJson(path, call);
    const Json answer = co_await std::move(fetching);
    co_return PosProduct::fromApi(dataObject(answer));
}

QCoro::Task<std::vector<PosCustomer>> PosRemoteDataSource::fetchCustomers(std::string storeId) {
    return fetchPaged<PosCustomer>("/customers", std::move(storeId), &PosCustomer::fromApi);
}

QCoro::Task<std::vector<PosCategory>> PosRemoteDataSource::fetchCategories(std::string storeId) {
    const ApiCall call = co_await sessionCall();
    QCoro::Task<Json> fetching = client_->getJson("/product-categories", call, Json{{"store_id", storeId}});
    const Json answer = co_await std::move(fetching);
    std::vector<PosCategory> categories;
    // A null result gives an empty list and no error, unlike the single-object fetches, which need
    // a "data" object.
    if (const Json* items = dataItems(answer)) {
        for (const Json& item : *items) {
            categories.push_back(PosCategory::fromApi(item));
        }
    }
    co_return categories;
}

QCoro::Task<PosBarcodeResolution> PosRemoteDataSource::resolveBarcode(
    std::string barcode, std::optional<std::string> branchId, bool log, std::string purpose,
    std::string scanContext, std::string sourceChannel, std::string storeId) {
    const ApiCall call = co_await sessionCall();
    // "branch_id" is sent in every request, as an explicit null when no branch is given, so the
    // body has the same members each time.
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
    QCoro::Task<Json> fetching = client_->getJson(std::move(path), call, Json{{"store_id", storeId}});
    const Json answer = co_await std::move(fetching);
    const Json* items = dataItems(answer);
    // The items are copied out as raw JSON because `answer` ends with this coroutine; the two
    // callers map them to their models.
    co_return items ? items->get<std::vector<Json>>() : std::vector<Json>{};
}

QCoro::Task<std::vector<PosBarcodeGenerationRule>> PosRemoteDataSource::fetchBarcodeGenerationRules(
    std::string storeId) {
    QCoro::Task<std::vector<Json>> fetching =
        fetchStoreList(QStringLiteral("barcode-generation-rules"), std::move(storeId));
    const std::vector<Json> items = co_await std::move(fetching);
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
