#pragma once

#include "features/sale/domain/cart_line.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvo {

// The stored text of each line of a cart, byte for byte what encoding the line gives. Every cart
// change stores the cart again while mostly one line changed; a line equal to one of the last list
// keeps its text, so a scan into a long cart encodes one line instead of all of them.
class CartLinesTextCache {
public:
    // One text per line, in the lines' order; texts are shared with the cache, never changed.
    std::vector<std::shared_ptr<const std::string>> lineTexts(const std::vector<CartLine>& lines);

private:
    struct Entry {
        CartLine line;
        std::shared_ptr<const std::string> text;
        // The call that last handed out this entry.
        std::uint64_t seen = 0;
    };
    std::mutex mutex_;
    std::uint64_t call_ = 0;
    // The lines of the last list, by id.
    std::unordered_map<std::string, Entry> byId_;
};

// One line as its row holds it.
std::string cartLineText(const CartLine& line);

}  // namespace nelvo
