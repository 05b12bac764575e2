#pragma once

#include "features/pos_core/domain/cart_line.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace nelvo {

// The JSON text of a cart's lines for its row, byte for byte what encoding the whole list gives.
// Every cart change stores every line again, each with its product snapshot, while mostly one line
// changed; a line equal to one of the last stored list keeps its text, so a scan into a long cart
// encodes one line instead of all of them.
class CartLinesTextCache {
public:
    std::string linesJson(const std::vector<CartLine>& lines);

private:
    struct Entry {
        CartLine line;
        std::string text;
    };
    std::mutex mutex_;
    // The lines of the last list, by id; replaced by each call, so it never outgrows one cart.
    std::unordered_map<std::string, Entry> byId_;
};

// One element as the row holds it.
std::string cartLineText(const CartLine& line);

}  // namespace nelvo
