#include "features/operations/data/operations_remote_data_source.h"

#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/network/nelvo_api_client.h"
#include "features/auth/data/session_api_call.h"

#include <cmath>
#include <stdexcept>

namespace nelvo {
namespace {

const Json& objectMember(const Json& object, std::string_view key) {
    static const Json empty = Json::object();
    const Json* value = object.is_object() ? findJsonMember(object, key) : nullptr;
    return value != nullptr && value->is_object() ? *value : empty;
}

// The list under "data", or under "data" of a "data" object.
const Json* pageItems(const Json& answer) {
    const Json* data = answer.is_object() ? findJsonMember(answer, "data") : nullptr;
    if (data != nullptr && data->is_array()) {
        return data;
    }
    const Json* inner = findJsonMember(objectMember(answer, "data"), "data");
    return inner != nullptr && inner->is_array() ? inner : nullptr;
}

// "meta" when it holds anything, else a "data" object that carries the page numbers.
const Json& pageMeta(const Json& answer) {
    const Json& meta = objectMember(answer, "meta");
    if (!meta.empty()) {
        return meta;
    }
    const Json& data = objectMember(answer, "data");
    return data.contains("current_page") || data.contains("last_page") ? data : meta;
}

std::optional<std::int64_t> pageNumber(const Json& meta, std::string_view key) {
    const Json* value = findJsonMember(meta, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_number() || !std::isfinite(value->get<double>())) {
        throw JsonDecodeError(std::string(key),
                              "must be a number, found " + std::string(jsonKindName(*value)));
    }
    return value->is_number_integer() ? value->get<std::int64_t>()
                                      : std::int64_t(std::trunc(value->get<double>()));
}

}  // namespace

OperationsRemoteDataSource::OperationsRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                                       std::shared_ptr<AuthLocalDataSource> auth)
    : client_(std::move(client)), auth_(std::move(auth)) {}

QCoro::Task<std::vector<Json>> OperationsRemoteDataSource::paginate(QString path, Json query) {
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    std::vector<Json> items;
    std::int64_t page = 1;
    for (int requested = 0; requested < kMaxPages; ++requested) {
        Json pageQuery = query;
        pageQuery["page"] = page;
        QCoro::Task<Json> fetching = client_->getJson(path, call, std::move(pageQuery));
        const Json answer = co_await std::move(fetching);
        if (const Json* list = pageItems(answer)) {
            for (const Json& item : *list) {
                items.push_back(item.is_object() ? item : Json::object());
            }
        }
        const Json& meta = pageMeta(answer);
        page = pageNumber(meta, "current_page").value_or(page);
        const std::int64_t lastPage = pageNumber(meta, "last_page").value_or(page);
        if (++page > lastPage) {
            co_return items;
        }
    }
    throw std::runtime_error("The service kept naming further pages of " + path.toStdString() + ".");
}

QCoro::Task<std::vector<Json>> OperationsRemoteDataSource::fetchInventoryStocks(
    std::optional<std::string> branchId, std::string storeId) {
    Json query = Json::object();
    query["store_id"] = std::move(storeId);
    if (branchId && !branchId->empty()) {
        query["branch_id"] = std::move(*branchId);
    }
    query["per_page"] = kPageSize;
    co_return co_await paginate(QStringLiteral("/inventory/stocks"), std::move(query));
}

}  // namespace nelvo
