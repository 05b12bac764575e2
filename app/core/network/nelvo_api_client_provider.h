#pragma once

#include "core/network/api_base_url.h"
#include "core/network/http_client.h"
#include "core/network/nelvo_api_client.h"
#include "core/state/provider.h"

#include <memory>

namespace nelvo {

// The HTTP client under the REST client, over the process's base URL.
inline std::shared_ptr<HttpClient> makeDefaultHttpClient() {
    HttpClientOptions options;
    options.baseUrl = apiBaseUrl();
    return HttpClient::create(options);
}
inline const Provider<std::shared_ptr<HttpClient>> httpClientProvider{
    "httpClientProvider", [](Ref&) { return makeDefaultHttpClient(); }};

// The one REST client of the container. Tests override it with a client of the fake service.
inline const Provider<std::shared_ptr<NelvoApiClient>> nelvoApiClientProvider{
    "nelvoApiClientProvider",
    [](Ref& ref) { return std::make_shared<NelvoApiClient>(ref.read(httpClientProvider)); }};

}  // namespace nelvo
