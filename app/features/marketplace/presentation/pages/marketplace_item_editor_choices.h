#pragma once

#include <string>
#include <vector>

namespace nelvo {

// What the listing and request editor's pickers offer.
struct MarketplaceItemEditorChoices {
    std::vector<std::string> urgencies;  // empty for a listing, which has no urgency
    std::vector<std::string> statuses;
    std::vector<std::string> visibilities;
};

// The picker values for a listing or a request whose stored values are given. Each picker offers
// its fixed values in order; a stored value outside them comes last, so it stays until another is
// picked.
MarketplaceItemEditorChoices marketplaceItemEditorChoices(bool listing, const std::string& urgency,
                                                          const std::string& status,
                                                          const std::string& visibility);

}  // namespace nelvo
