#include "features/sale/data/datasources/cart_lines_text_cache.h"

#include "core/json/json_text.h"
#include "features/sale/data/datasources/stored_cart_line.h"

#include <utility>

namespace nelvo {

std::string cartLineText(const CartLine& line) {
    // Malformed UTF-8 in a name must not keep a cart from being stored.
    return storedJsonText(storedCartLineJson(line));
}

std::vector<std::shared_ptr<const std::string>> CartLinesTextCache::lineTexts(
    const std::vector<CartLine>& lines) {
    const std::lock_guard lock(mutex_);
    // Entries are updated in place: a save of a long cart changes one line, and building the map
    // again cost more than encoding that line.
    ++call_;
    std::vector<std::shared_ptr<const std::string>> texts;
    texts.reserve(lines.size());
    for (const CartLine& line : lines) {
        auto [kept, added] = byId_.try_emplace(line.id);
        Entry& entry = kept->second;
        if (!added && entry.seen == call_) {
            // A second line of the same id in one list is encoded alone and not kept.
            texts.push_back(std::make_shared<const std::string>(cartLineText(line)));
            continue;
        }
        if (added || !(entry.line == line)) {
            entry.line = line;
            entry.text = std::make_shared<const std::string>(cartLineText(line));
        }
        entry.seen = call_;
        texts.push_back(entry.text);
    }
    // Lines the list no longer holds leave, so the cache never outgrows one cart.
    if (byId_.size() > lines.size()) {
        std::erase_if(byId_, [this](const auto& kept) { return kept.second.seen != call_; });
    }
    return texts;
}

}  // namespace nelvo
