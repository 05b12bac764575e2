#pragma once

#include "core/json/json.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AuthLocalDataSource;
class NelvoApiClient;

// The service side of the operations data. Every call is made for the stored session; without one
// (or with an empty token) it fails before any request with "No authenticated session is
// available.". Answers come back as plain objects; the records read them.
class OperationsRemoteDataSource {
public:
    static constexpr int kPageSize = 100;
    // A service that keeps naming further pages cannot keep a refresh running for ever.
    static constexpr int kMaxPages = 10'000;

    OperationsRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                               std::shared_ptr<AuthLocalDataSource> auth);

    // Every page of GET "/inventory/stocks" of the store, of one branch when `branchId` is not empty.
    QCoro::Task<std::vector<Json>> fetchInventoryStocks(std::optional<std::string> branchId,
                                                        std::string storeId);

private:
    // Pages in turn until the answer's "current_page" reaches its "last_page"; the list is handed
    // back only once every page has arrived.
    QCoro::Task<std::vector<Json>> paginate(QString path, Json query);

    std::shared_ptr<NelvoApiClient> client_;
    std::shared_ptr<AuthLocalDataSource> auth_;
};

}  // namespace nelvo
