/*
 * Returns a function that fetches one page per call; it shares ownership of the client and sets
 * the page number in a copy of the query, so calls leave each other's parameters alone.
 */
#include "core/network/service_list_pages.h"

namespace nelvo {

FetchListPage serviceListPages(std::shared_ptr<NelvoApiClient> client, ApiCall call, QString path, Json query,
                               int perPage) {
    if (!query.is_object()) {
        query = Json::object();
    }
    query["per_page"] = perPage;
    return [client = std::move(client), call = std::move(call), path = std::move(path),
            query = std::move(query)](std::int64_t page) -> QCoro::Task<std::shared_ptr<const ParsedJson>> {
        Json pageQuery = query;
        pageQuery["page"] = page;
        QCoro::Task<std::shared_ptr<const ParsedJson>> fetching =
            client->getParsedJson(path, call, std::move(pageQuery));
        // The captured values are all read before this wait.
        co_return co_await std::move(fetching);
    };
}

}  // namespace nelvo
