#pragma once

// Qt-free.

#include <cstddef>
#include <cstdint>
#include <limits>

namespace nelvo {

// Calls `writeOnce(data, count, written)` (a 32-bit count, as spoolers take it) until every byte is
// taken: a spooler may take fewer bytes than offered and expects the rest in a further call. False
// when a call fails, takes nothing, or claims more than it was given.
template <class WriteOnce>
bool writeInFull(const unsigned char* data, std::size_t size, WriteOnce&& writeOnce) {
    while (size > 0) {
        const std::uint32_t count = size > std::numeric_limits<std::uint32_t>::max()
                                        ? std::numeric_limits<std::uint32_t>::max()
                                        : static_cast<std::uint32_t>(size);
        std::uint32_t written = 0;
        if (!writeOnce(data, count, written) || written == 0 || written > count) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

}  // namespace nelvo
