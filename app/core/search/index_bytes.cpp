/*
 * Turns typed values into a flat byte stream cut into chunks, and reads that stream back. Writer
 * calls funnel into put(), which fills chunk_ and hands it on when full; finish() must follow the
 * last write, or a partly filled chunk is never handed on. The reader must ask for the same values
 * in the same order, because the stream carries lengths but no types.
 */
#include "core/search/index_bytes.h"

#include <algorithm>

namespace nelvo {

// At least one byte a chunk: with zero, the loop in put() would never advance.
IndexBytesWriter::IndexBytesWriter(std::function<void(std::string&&)> flush, std::size_t chunkBytes)
    : flush_(std::move(flush)), chunkBytes_(std::max<std::size_t>(chunkBytes, 1)) {
    chunk_.reserve(chunkBytes_);
}

IndexBytesWriter::IndexBytesWriter(std::function<void(std::string&&)> flush, std::size_t chunkBytes,
                                   std::uint64_t only)
    : IndexBytesWriter(std::move(flush), chunkBytes) {
    // With chunks of 4 bytes and `only` 2, the bytes [8, 12) are handed on.
    from_ = only * chunkBytes_;
    to_ = from_ + chunkBytes_;
}

void IndexBytesWriter::put(const void* data, std::size_t size) {
    const char* from = static_cast<const char*>(data);
    const std::uint64_t at = written_;
    written_ += size;
    // For the window [8, 12), 6 bytes put at offset 6 skip their first 2 and copy the other 4.
    if (at < from_ || written_ > to_) {
        // Only the part inside the handed-on bytes is copied.
        const std::uint64_t begin = std::max(at, from_);
        const std::uint64_t end = std::min(written_, to_);
        if (begin >= end) {
            return;
        }
        from += begin - at;
        size = std::size_t(end - begin);
    }
    while (size > 0) {
        const std::size_t room = chunkBytes_ - chunk_.size();
        const std::size_t now = std::min(room, size);
        chunk_.append(from, now);
        from += now;
        size -= now;
        if (chunk_.size() == chunkBytes_) {
            flush_(std::move(chunk_));
            // A moved-from string has no specified content, so a fresh one takes its place.
            chunk_ = std::string();
            chunk_.reserve(chunkBytes_);
        }
    }
}

void IndexBytesWriter::text(std::string_view text) {
    value(std::uint64_t(text.size()));
    put(text.data(), text.size());
}

void IndexBytesWriter::finish() {
    if (!chunk_.empty()) {
        flush_(std::move(chunk_));
        chunk_ = std::string();
    }
}

IndexBytesReader::IndexBytesReader(std::function<std::string()> next, std::uint64_t totalBytes)
    : next_(std::move(next)), left_(totalBytes) {}

bool IndexBytesReader::take(void* into, std::size_t size) {
    if (size > left_) {
        return false;
    }
    char* to = static_cast<char*>(into);
    while (size > 0) {
        if (at_ == chunk_.size()) {
            chunk_ = next_();
            at_ = 0;
            // The chunks ended before the promised total; with left_ at zero, later reads of one
            // or more bytes fail without calling next_ again.
            if (chunk_.empty()) {
                left_ = 0;
                return false;
            }
        }
        const std::size_t now = std::min(size, chunk_.size() - at_);
        std::memcpy(to, chunk_.data() + at_, now);
        to += now;
        at_ += now;
        size -= now;
        left_ -= now;
    }
    return true;
}

bool IndexBytesReader::text(std::string& text) {
    std::uint64_t size = 0;
    // Checked before the resize, so a damaged length cannot ask for a huge string.
    if (!value(size) || size > left_) {
        return false;
    }
    text.resize(std::size_t(size));
    return take(text.data(), text.size());
}

}  // namespace nelvo
