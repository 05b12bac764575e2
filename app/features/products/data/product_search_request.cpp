/*
 * Carries a search's filter settings over to the index's filter; the store id and the query are
 * not part of it.
 */
#include "features/products/data/product_search_request.h"

namespace nelvo {

ProductSearchIndex::Filter ProductSearchRequest::indexFilter() const {
    return {.includeInactive = includeInactive,
            .categoryId = categoryId,
            .deduplicate = deduplicate,
            .representativesOnly = representativesOnly,
            .text = text,
            .limit = limit};
}

}  // namespace nelvo
