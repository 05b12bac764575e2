#pragma once

#include "database/search/local_search_query.h"
#include "features/shell/data/global_search_record_source.h"

#include <functional>
#include <string>

namespace nelvo {

class AppDatabase;

// A record list of the global search read from one table of the local database through its
// search index, on the database thread.
class LocalTableSearchSource final : public GlobalSearchRecordSource {
public:
    LocalTableSearchSource(SearchRecordKind kind, const LocalSearchTable& table,
                           std::shared_ptr<AppDatabase> database, std::function<std::string()> storeId);

    SearchRecordKind kind() const override { return kind_; }
    QCoro::Task<std::vector<SearchRecordFields>> matchTake(QString query, int limit) override;

private:
    SearchRecordKind kind_;
    const LocalSearchTable& table_;
    std::shared_ptr<AppDatabase> database_;
    std::function<std::string()> storeId_;
};

}  // namespace nelvo
