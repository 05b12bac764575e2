#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nelvo {

// An in-memory index written out as plain bytes, a chunk at a time, so that the whole form is never
// held beside the index; numbers in the machine's own layout (the bytes are read back by the same
// build on the same device, never exchanged).
class IndexBytesWriter {
public:
    // `flush` takes each full chunk, and the rest at finish().
    explicit IndexBytesWriter(std::function<void(std::string&&)> flush, std::size_t chunkBytes = 4 << 20);
    // The same handing on chunk `only` alone (none when the form is shorter): the bytes before and
    // after it are counted, not copied, so a form can be written a chunk a pass.
    IndexBytesWriter(std::function<void(std::string&&)> flush, std::size_t chunkBytes, std::uint64_t only);

    void put(const void* data, std::size_t size);
    template <class T>
    void value(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        put(&v, sizeof v);
    }
    template <class T>
    void vector(const std::vector<T>& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        value(std::uint64_t(v.size()));
        put(v.data(), v.size() * sizeof(T));
    }
    void text(std::string_view text);
    void finish();
    std::uint64_t written() const { return written_; }

private:
    std::function<void(std::string&&)> flush_;
    std::size_t chunkBytes_;
    std::string chunk_;
    std::uint64_t written_ = 0;
    // The bytes [from_, to_) of the form are handed on.
    std::uint64_t from_ = 0;
    std::uint64_t to_ = UINT64_MAX;
};

// Reads back what an IndexBytesWriter wrote, from chunks handed on by `next` (empty once there are
// none). Every read checks what is left first: a short or damaged form fails the read (false),
// never reads past its end nor makes a vector larger than the bytes that remain.
class IndexBytesReader {
public:
    IndexBytesReader(std::function<std::string()> next, std::uint64_t totalBytes);

    bool take(void* into, std::size_t size);
    template <class T>
    bool value(T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        return take(&v, sizeof v);
    }
    template <class T>
    bool vector(std::vector<T>& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::uint64_t count = 0;
        if (!value(count) || count > left_ / (sizeof(T) == 0 ? 1 : sizeof(T))) {
            return false;
        }
        v.resize(std::size_t(count));
        return take(v.data(), std::size_t(count) * sizeof(T));
    }
    bool text(std::string& text);
    // Whether every byte was read.
    bool atEnd() const { return left_ == 0; }

private:
    std::function<std::string()> next_;
    std::uint64_t left_;
    std::string chunk_;
    std::size_t at_ = 0;
};

}  // namespace nelvo
