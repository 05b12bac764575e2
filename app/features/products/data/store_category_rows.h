#pragma once

#include "database/core/sql_connection.h"
#include "features/products/domain/pos_category.h"

#include <string>
#include <vector>

namespace nelvo {

class CatalogueLocalStore;

// Inside a running write: the store's categories and those shared by every store give way to
// `categories` (ids already unique). Incoming ids are cleared wherever they lie, so a category
// moved between stores cannot fail the write on its key.
void replaceStoreCategoryRows(const CatalogueLocalStore& local, SqlConnection& connection,
                              const std::vector<PosCategory>& categories, const std::string& storeId);

}  // namespace nelvo
