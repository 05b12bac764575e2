#pragma once

#include "core/json/json.h"

namespace nelvo {

// Removes the null members of a stored record and of the records nested in it; the free-form maps
// among them (attributes, media, metadata and the like) keep theirs, since a null there is a value.
// The stored records read a missing member as they read a null one, so nothing is lost: a product
// snapshot is mostly absent optional fields, and carts and sales store one per line.
void dropNullRecordMembers(Json& value);

}  // namespace nelvo
