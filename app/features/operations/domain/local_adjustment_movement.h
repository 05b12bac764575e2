#pragma once

#include "core/json/json.h"

#include <string>

namespace nelvo {

// The movement a stock change made on this device records for one of its lines, in the form of
// the service's movements. Its id joins the adjustment's id, the line's id (else its product), the
// variant and the unit, so applying the same adjustment again overwrites its movements, while a
// sale (whose id is the adjustment's) keeps one movement per line of its own.
Json localAdjustmentMovement(const Json& adjustment, const std::string& branchId,
                             const std::string& direction, const std::string& stockRowId, const Json& line,
                             const std::string& productId);

// The id of the variant a line changes: "store_product_variant_id", else "variant_id"; empty when
// neither holds text.
std::string adjustmentLineVariantId(const Json& line);

}  // namespace nelvo
