/*
 * Gathers quickly following keys in a buffer, which finish() then judges by its length and the
 * time since the last key.
 */
#include "features/sale/domain/scanner/keyboard_wedge_detector.h"

namespace nelvo {

bool KeyboardWedgeDetector::addText(const QString& text, std::int64_t atMs) {
    if (text.isEmpty() || !text.at(0).isPrint()) {
        reset();
        return false;
    }
    // With the default 50 ms, a key 51 ms after the last one drops the earlier text.
    if (lastKeyMs_ && atMs - *lastKeyMs_ > maxGapMs_) {
        buffer_.clear();
    }
    buffer_ += text;
    lastKeyMs_ = atMs;
    return buffer_.size() > 1;
}

std::optional<QString> KeyboardWedgeDetector::finish(std::int64_t atMs) {
    // Must be read before reset() clears the key time.
    const bool inBurst = lastKeyMs_ && atMs - *lastKeyMs_ <= maxGapMs_;
    const QString code = buffer_.trimmed();
    reset();
    if (!inBurst || code.size() < minLength_) {
        return std::nullopt;
    }
    return code;
}

void KeyboardWedgeDetector::reset() {
    buffer_.clear();
    lastKeyMs_.reset();
}

}  // namespace nelvo
