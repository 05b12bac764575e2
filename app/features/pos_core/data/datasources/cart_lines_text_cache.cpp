/*
 * Builds the JSON array of a cart's lines, encoding again only those that differ from the previous
 * call.
 */
#include "features/pos_core/data/datasources/cart_lines_text_cache.h"

#include "features/pos_core/data/datasources/stored_cart_line.h"

#include <utility>

namespace nelvo {

std::string cartLineText(const CartLine& line) {
    const Json json = storedCartLineJson(line);
    // Malformed UTF-8 in a name must not keep a cart from being stored.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string CartLinesTextCache::linesJson(const std::vector<CartLine>& lines) {
    const std::lock_guard lock(mutex_);
    std::unordered_map<std::string, Entry> next;
    next.reserve(lines.size());
    std::string out = "[";
    for (const CartLine& line : lines) {
        if (out.size() > 1) {
            out.push_back(',');
        }
        auto kept = byId_.find(line.id);
        // The id alone is not enough: a changed quantity keeps the id but needs new text, so the
        // whole line is compared.
        if (kept == byId_.end() || !(kept->second.line == line)) {
            Entry fresh{line, cartLineText(line)};
            out += fresh.text;
            next.insert_or_assign(line.id, std::move(fresh));
            continue;
        }
        out += kept->second.text;
        next.insert_or_assign(line.id, std::move(kept->second));
        // The moved-out entry must go, so a repeated id is encoded afresh.
        byId_.erase(kept);
    }
    out.push_back(']');
    // Lines no longer in the cart are dropped here, which keeps the cache to the last cart's size.
    byId_ = std::move(next);
    return out;
}

}  // namespace nelvo
