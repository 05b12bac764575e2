#pragma once

#include "core/format/format_context.h"
#include "core/session/app_session.h"
#include "settings/domain/store_config_snapshot.h"

#include <optional>

namespace nelvo {

// The currency and country amounts are shown in: the store configuration's currency, else the
// signed-in store's, else the tenant's, else "USD". A till must never show one currency while its
// receipts print another. The zone is the session's (the tenant's, else the user's).
NelvoStoreScope activeStoreScope(const StoreConfigSnapshot& config, const std::optional<AppSession>& session);

}  // namespace nelvo
