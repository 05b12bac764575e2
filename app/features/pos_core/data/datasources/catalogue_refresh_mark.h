#pragma once

#include "core/time/date_time.h"

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class AppDatabase;

// When the stored catalogue of a store was last fetched whole, and under which sign-in: a row of
// the cursor table beside the pull cursors, so it holds across restarts.
struct CatalogueFullRefreshMark {
    // When the fetch that replaced the catalogue began, in UTC: what changed on the service while
    // its pages came may be missing from it.
    DateTime startedAt;
    std::string storeId;
    // The service's record of the sign-in (its current session id); a new sign-in has another.
    std::string sessionKey;

    bool operator==(const CatalogueFullRefreshMark&) const = default;
};

class CatalogueRefreshMarks {
public:
    static constexpr const char* kResource = "catalog_full_refresh";

    explicit CatalogueRefreshMarks(std::shared_ptr<AppDatabase> database);

    // None when no full fetch was recorded, or its row does not read back.
    QCoro::Task<std::optional<CatalogueFullRefreshMark>> lastFullRefresh();
    QCoro::Task<void> recordFullRefresh(CatalogueFullRefreshMark mark);

private:
    std::shared_ptr<AppDatabase> database_;
};

// Whether the stored catalogue of `storeId` may be brought up to date by the delta alone: it was
// fetched whole for this store, under this sign-in, less than `interval` before `now`. A mark from
// the future (a clock set back) does not count.
bool storedCatalogueIsCurrent(const std::optional<CatalogueFullRefreshMark>& mark, const std::string& storeId,
                              const std::string& sessionKey, const DateTime& now,
                              std::chrono::minutes interval);

}  // namespace nelvo
