#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace nelvo {

// A read list of records that holds each record by a shared pointer: the lists one search text
// narrows, and the decoded table they were filtered from, point at the same records instead of
// each holding copies, so making or dropping a list of 20,000 rows frees no record. It reads like
// a constant vector of records.
template <class T>
class MarketplaceRowList {
public:
    using value_type = T;
    using Item = std::shared_ptr<const T>;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        explicit const_iterator(typename std::vector<Item>::const_iterator at) : at_(at) {}
        reference operator*() const { return **at_; }
        pointer operator->() const { return at_->get(); }
        reference operator[](difference_type n) const { return *at_[n]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(at_++); }
        const_iterator& operator--() {
            --at_;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(at_--); }
        const_iterator& operator+=(difference_type n) {
            at_ += n;
            return *this;
        }
        const_iterator& operator-=(difference_type n) {
            at_ -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return a.at_ - b.at_;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.at_ <=> b.at_; }

    private:
        typename std::vector<Item>::const_iterator at_{};
    };
    using iterator = const_iterator;

    MarketplaceRowList() = default;
    explicit MarketplaceRowList(std::vector<Item> items) : items_(std::move(items)) {}
    // Records read without a kept table (small lists): each is moved into its own shared record.
    explicit MarketplaceRowList(std::vector<T> rows) {
        items_.reserve(rows.size());
        for (T& row : rows) {
            items_.push_back(std::make_shared<const T>(std::move(row)));
        }
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& operator[](std::size_t i) const { return *items_[i]; }
    const T& at(std::size_t i) const { return *items_.at(i); }
    const T& front() const { return *items_.front(); }
    const T& back() const { return *items_.back(); }
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }
    // The shared record itself, for a holder that outlives the list.
    const Item& item(std::size_t i) const { return items_[i]; }

    // A copy of the records, for callers that keep their own.
    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

    friend bool operator==(const MarketplaceRowList& a, const MarketplaceRowList& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a.items_[i] != b.items_[i] && !(a[i] == b[i])) {
                return false;
            }
        }
        return true;
    }
    friend bool operator==(const MarketplaceRowList& a, const std::vector<T>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i])) {
                return false;
            }
        }
        return true;
    }

private:
    std::vector<Item> items_;
};

}  // namespace nelvo
