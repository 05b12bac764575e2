#pragma once

#include "core/session/app_session.h"

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

struct PosCartStorageIdInput {
    // The service's API base URL; its letter case does not matter.
    std::string_view baseUrl = {};
    // None takes the session's branch; a given one (even blank) is used as it is.
    std::optional<std::string_view> branchId = std::nullopt;
    // None when signed out.
    const AppSession* session = nullptr;
    // None takes the session's store; a given one (even blank) is used as it is.
    std::optional<std::string_view> storeId = std::nullopt;
};

// The key of the persisted open cart of one service, tenant, store, branch and user, so that each
// signed-in scope on the device keeps its own cart: "active-cart::" and the URL-safe Base64 (without
// padding) of "base:<url>|tenant:<code>|store:<id>|branch:<id>|user:<id>", every value trimmed and
// "none" when missing or blank.
//     buildPosCartStorageId({.baseUrl = apiBaseUrl, .session = &session, .storeId = activeStoreId})
std::string buildPosCartStorageId(const PosCartStorageIdInput& input);

}  // namespace nelvo
