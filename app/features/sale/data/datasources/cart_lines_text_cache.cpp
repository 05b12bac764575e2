#include "features/sale/data/datasources/cart_lines_text_cache.h"

#include "core/json/json_text.h"
#include "features/sale/data/datasources/stored_cart_line.h"

#include <utility>

namespace nelvo {

std::string cartLineText(const CartLine& line) {
    // Malformed UTF-8 in a name must not keep a cart from being stored.
    return storedJsonText(storedCartLineJson(line));
}

CartLineTexts CartLinesTextCache::lineTexts(const std::vector<CartLine>& lines) {
    const std::lock_guard lock(mutex_);
    // Entries are updated in place: a save of a long cart changes one line, and building the map
    // again cost more than encoding that line.
    ++call_;
    CartLineTexts out;
    out.lines.reserve(lines.size());
    EntriesInOrder<Entry> order;
    order.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const CartLine& line = lines[i];
        const auto [kept, added] = entryInPlace(byId_, order_, i, line.id);
        Entry* entry = &kept->second;
        if (!added && entry->seen == call_) {
            // A second line of the same id in one list is encoded alone and not kept.
            out.idsRepeat = true;
            out.lines.push_back(
                StoredCartLineText{.key = std::make_shared<const std::string>(line.id),
                                   .text = std::make_shared<const std::string>(cartLineText(line))});
            order.push_back(nullptr);
            continue;
        }
        if (added) {
            entry->id = std::make_shared<const std::string>(line.id);
        }
        if (added || !(entry->line == line)) {
            entry->line = line;
            entry->text = std::make_shared<const std::string>(cartLineText(line));
        }
        entry->seen = call_;
        out.lines.push_back(StoredCartLineText{.key = entry->id, .text = entry->text});
        order.push_back(kept);
    }
    // Lines the list no longer holds leave, so the cache never outgrows one cart; the entries kept
    // stay where they are, so `order` still points at them.
    if (byId_.size() > lines.size()) {
        std::erase_if(byId_, [this](const auto& kept) { return kept.second.seen != call_; });
    }
    order_ = std::move(order);
    return out;
}

}  // namespace nelvo
