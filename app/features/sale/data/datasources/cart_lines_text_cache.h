#pragma once

#include "features/sale/data/datasources/entry_in_place.h"
#include "features/sale/domain/cart_line.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvo {

// One line of a cart as it is stored: its key in the cart and its text, both shared with whoever
// made them and never changed.
struct StoredCartLineText {
    std::shared_ptr<const std::string> key;
    std::shared_ptr<const std::string> text;
};

// The lines of a cart with their stored texts, keyed by line id.
struct CartLineTexts {
    std::vector<StoredCartLineText> lines;
    // Whether some line id came more than once, so the keys are not yet all distinct.
    bool idsRepeat = false;
};

// The stored text of each line of a cart, byte for byte what encoding the line gives. Every cart
// change stores the cart again while mostly one line changed; a line equal to one of the last list
// keeps its text, so a scan into a long cart encodes one line instead of all of them.
class CartLinesTextCache {
public:
    // One entry per line, in the lines' order, its key the line id.
    CartLineTexts lineTexts(const std::vector<CartLine>& lines);

private:
    struct Entry {
        std::shared_ptr<const std::string> id;
        CartLine line;
        std::shared_ptr<const std::string> text;
        // The call that last handed out this entry.
        std::uint64_t seen = 0;
    };
    std::mutex mutex_;
    std::uint64_t call_ = 0;
    // The lines of the last list, by id.
    std::unordered_map<std::string, Entry> byId_;
    // The entries of the last list in its order (none for a repeated id), so a line still in its
    // place is found without a look-up.
    EntriesInOrder<Entry> order_;
};

// One line as its row holds it.
std::string cartLineText(const CartLine& line);

}  // namespace nelvo
