#pragma once

#include <optional>

namespace nelvo {

struct PosPackagingLevel;
struct PosUnit;

// How many units of `unit` one scan of a packaging level's barcode adds: the level's base quantity
// expressed in the unit, else the level's own quantity; 1 for a plain product barcode. Unrounded:
// 10 base units read in a unit of factor 4 add 2.5.
double barcodeScanQuantity(const std::optional<PosPackagingLevel>& level, const std::optional<PosUnit>& unit);

}  // namespace nelvo
