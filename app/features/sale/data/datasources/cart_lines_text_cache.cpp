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
    std::unordered_map<std::string, Entry> next;
    next.reserve(lines.size());
    std::vector<std::shared_ptr<const std::string>> texts;
    texts.reserve(lines.size());
    for (const CartLine& line : lines) {
        auto kept = byId_.find(line.id);
        if (kept == byId_.end() || !(kept->second.line == line)) {
            Entry fresh{line, std::make_shared<const std::string>(cartLineText(line))};
            texts.push_back(fresh.text);
            next.insert_or_assign(line.id, std::move(fresh));
            continue;
        }
        texts.push_back(kept->second.text);
        next.insert_or_assign(line.id, std::move(kept->second));
        byId_.erase(kept);
    }
    byId_ = std::move(next);
    return texts;
}

}  // namespace nelvo
