#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace nelvo {

// Tells a keyboard-wedge scanner from a typing cashier: a scanner sends a code as a fast burst of
// keys ending in Enter. Keys slower than `maxGapMs` apart start a new burst; an Enter that ends a
// burst of at least `minLength` characters yields the code.
class KeyboardWedgeDetector {
public:
    explicit KeyboardWedgeDetector(std::int64_t maxGapMs = 50, int minLength = 4)
        : maxGapMs_(maxGapMs), minLength_(minLength) {}

    // One printable key (its text) at `atMs`. Returns true while the key belongs to a burst that may
    // still become a scan, so the caller can hold it back from the focused field.
    bool addText(const QString& text, std::int64_t atMs);
    // The Enter key at `atMs`: the code when it closes a burst, else none. Either way the burst ends.
    std::optional<QString> finish(std::int64_t atMs);
    void reset();

private:
    std::int64_t maxGapMs_;
    int minLength_;
    QString buffer_{};
    std::optional<std::int64_t> lastKeyMs_{};
};

}  // namespace nelvo
