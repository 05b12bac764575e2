#pragma once

#include "core/state/state.h"
#include "features/shell/data/global_search_record_source.h"

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace nelvo {

// A global search list read from a feature's provider of the whole list: the loaded records (none
// while they load or when they could not be read), each matched by its search text in lower case.
template <class Provider>
class ProviderListSearchSource final : public GlobalSearchRecordSource {
public:
    using Records = typename Provider::Value::ValueType;
    using Record = typename Records::value_type;
    using SearchText = std::function<QString(const Record&)>;
    using Fields = std::function<SearchRecordFields(const Record&)>;

    ProviderListSearchSource(SearchRecordKind kind, ProviderContainer& container, const Provider& provider,
                             SearchText searchText, Fields fields)
        : kind_(kind),
          container_(container),
          provider_(provider),
          searchText_(std::move(searchText)),
          fields_(std::move(fields)) {}

    SearchRecordKind kind() const override { return kind_; }

    QCoro::Task<std::vector<SearchRecordFields>> matchTake(QString query, int limit) override {
        std::vector<SearchRecordFields> found;
        if (limit <= 0 || container_.isDisposed()) {
            co_return found;
        }
        Records records;
        try {
            auto reading = container_.future(provider_);
            records = co_await std::move(reading);
        } catch (...) {
            co_return found;
        }
        for (const Record& record : records) {
            if (query.isEmpty() || searchText_(record).toLower().contains(query)) {
                found.push_back(fields_(record));
                if (int(found.size()) == limit) {
                    break;
                }
            }
        }
        co_return found;
    }

private:
    SearchRecordKind kind_;
    ProviderContainer& container_;
    const Provider& provider_;
    SearchText searchText_;
    Fields fields_;
};

}  // namespace nelvo
