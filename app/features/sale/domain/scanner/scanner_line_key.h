#pragma once

#include <QString>

#include <optional>
#include <string>

namespace nelvo {

struct CartLine;

// "product|variant|unit", with an empty part for a missing variant or unit: the scanner highlights
// the cart line whose key equals the key of the scan that added it.
QString scannerLineKey(const std::string& productId, const std::optional<std::string>& variantId,
                       const std::optional<std::string>& unitCode);
QString scannerLineKey(const CartLine& line);

}  // namespace nelvo
