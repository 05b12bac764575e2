#pragma once

#include "core/session/app_session.h"
#include "core/time/date_time.h"

#include <QCoroTask>

#include <chrono>
#include <functional>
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

// Tells one sign-in from the next: the user and the service's record of the session.
std::string catalogueSessionKey(const std::optional<AppSession>& session);

// One whole download of a store's catalogue at a time for each local store (`owner`, its data
// source): a caller that asks while one runs waits for it and shares its outcome.
QCoro::Task<void> joinCatalogueDownload(const void* owner, std::string storeId,
                                        std::function<QCoro::Task<void>()> start);
bool catalogueDownloadRunning(const void* owner, const std::string& storeId);

// What a heavy pass and a screen opening ask before they download the catalogue.
struct CatalogueFreshnessQuestion {
    std::shared_ptr<AppDatabase> database;
    const void* owner = nullptr;
    std::string storeId;
    std::optional<AppSession> session;
    DateTime now;
    // The heavy sync interval; taken as at least one minute.
    std::chrono::minutes interval{30};
};
// False while a download of the store runs: the caller should join it.
QCoro::Task<bool> catalogueIsCurrent(CatalogueFreshnessQuestion question);

}  // namespace nelvo
