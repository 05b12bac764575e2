#pragma once

#include "features/shell/data/global_search_record_source.h"

#include <functional>
#include <memory>
#include <string>

namespace nelvo {

class CatalogueLocalStore;

// The global search's product list: the store's active products, one per catalogue identity, in
// name order, matched on their name and SKU through the sale data's search index, so a keystroke
// over a large catalogue neither walks the table nor decodes a row.
class ProductIndexSearchSource final : public GlobalSearchRecordSource {
public:
    ProductIndexSearchSource(std::shared_ptr<CatalogueLocalStore> local,
                             std::function<std::string()> storeId);

    SearchRecordKind kind() const override { return SearchRecordKind::product; }
    QCoro::Task<std::vector<SearchRecordFields>> matchTake(QString query, int limit) override;

private:
    std::shared_ptr<CatalogueLocalStore> local_;
    std::function<std::string()> storeId_;
};

}  // namespace nelvo
