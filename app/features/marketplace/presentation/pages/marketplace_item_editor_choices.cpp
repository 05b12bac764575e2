/*
 * Builds each picker's list by passing a fixed set through offeredWith, which lets the record's
 * stored value in as well.
 */
#include "features/marketplace/presentation/pages/marketplace_item_editor_choices.h"

#include <algorithm>

namespace nelvo {
namespace {

// Works on its own copy of the list. A listing stored as "closed", which only requests are
// offered, gets five statuses with "closed" last; an empty stored value is appended in the same
// way.
std::vector<std::string> offeredWith(std::vector<std::string> offered, const std::string& current) {
    if (std::find(offered.begin(), offered.end(), current) == offered.end()) {
        offered.push_back(current);
    }
    return offered;
}

}  // namespace

MarketplaceItemEditorChoices marketplaceItemEditorChoices(bool listing, const std::string& urgency,
                                                          const std::string& status,
                                                          const std::string& visibility) {
    MarketplaceItemEditorChoices choices;
    // For a listing the urgency argument is not looked at.
    if (!listing) {
        choices.urgencies = offeredWith({"low", "standard", "high", "urgent"}, urgency);
    }
    choices.statuses =
        offeredWith(listing ? std::vector<std::string>{"draft", "active", "paused", "archived"}
                            : std::vector<std::string>{"draft", "active", "paused", "closed", "archived"},
                    status);
    choices.visibilities = offeredWith({"public", "private", "hidden"}, visibility);
    return choices;
}

}  // namespace nelvo
