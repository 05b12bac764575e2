#pragma once

// Sale values read numeric text through the core reader; they take finite numbers only
// (parseFiniteNumericText: an overflowing text is no number, an underflowing one reads as zero).
#include "core/text/numeric_text.h"
