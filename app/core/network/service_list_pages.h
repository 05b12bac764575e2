#pragma once

#include "core/json/paged_list_loop.h"
#include "core/network/nelvo_api_client.h"

#include <memory>

namespace nelvo {

// The pages of a paged list of the service for readPagedList: GET `path` with `query` and "page",
// "per_page" `perPage`, each answer left unbuilt for the list's writer.
FetchListPage serviceListPages(std::shared_ptr<NelvoApiClient> client, ApiCall call, QString path, Json query,
                               int perPage);

}  // namespace nelvo
