#pragma once

#include <algorithm>

namespace nelvo {

// Where the catalogue's floating header stands while the grid scrolls: it leaves with the tiles as
// the cashier scrolls down and comes back by as much as they scroll up, from any depth. The offset
// is how far the header sits above its place: 0 shown, `extent` gone.
class PosFloatingHeader {
public:
    explicit PosFloatingHeader(int extent) : extent_(extent) {}

    // The grid's scroll position is now `value`; returns the new offset.
    int scrolledTo(int value) {
        hidden_ = std::clamp(hidden_ + (value - last_), 0, extent_);
        // Near the top the header is still part of the content above the first row.
        hidden_ = std::min(hidden_, std::max(value, 0));
        last_ = value;
        return hidden_;
    }
    // A new list starts at the top with the header shown.
    void reset(int value = 0) {
        last_ = value;
        hidden_ = 0;
    }

    int hidden() const { return hidden_; }
    int extent() const { return extent_; }

private:
    int extent_;
    int last_ = 0;
    int hidden_ = 0;
};

}  // namespace nelvo
