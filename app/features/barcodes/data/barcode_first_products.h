#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class SqlConnection;

// The ids of the products whose barcode rows come first in the manager's whole list of the store:
// the `count` products whose lower-cased names sort first (by UTF-16 code units), with every
// other product of the last one's name, one product per catalogue identity (the one the full
// product list keeps), in list order. Read from the name index and the identity index alone, so
// it costs the store's names and the few products chosen, not a search index. None when a row
// lacks its stored identity or score (rows written before they existed): only a decode of every
// row tells its identity then.
std::optional<std::vector<std::string>> readBarcodeFirstProductIds(SqlConnection& connection,
                                                                   const std::string& storeId,
                                                                   std::size_t count);

}  // namespace nelvo
