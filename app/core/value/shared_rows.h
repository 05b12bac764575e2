#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace nelvo {

// An immutable list that is copied by reference: a stream of 200,000 rows hands the same rows to
// its providers, listeners and workers without copying them on the UI thread. Two lists are equal
// when they are the same rows; a source that finds nothing changed hands out the list it had, so
// its listeners are not told.
template <class T>
class SharedRows {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    SharedRows() = default;
    // Implicit: a list stands for its rows wherever a vector was handed out before.
    SharedRows(std::vector<T> rows)
        : rows_(rows.empty() ? nullptr : std::make_shared<const std::vector<T>>(std::move(rows))) {}

    const std::vector<T>& items() const { return rows_ ? *rows_ : none(); }
    std::size_t size() const { return items().size(); }
    bool empty() const { return items().empty(); }
    const_iterator begin() const { return items().begin(); }
    const_iterator end() const { return items().end(); }
    const T& operator[](std::size_t i) const { return items()[i]; }
    const T& at(std::size_t i) const { return items().at(i); }
    const T& front() const { return items().front(); }
    const T& back() const { return items().back(); }

    friend bool operator==(const SharedRows& a, const SharedRows& b) {
        return a.rows_ == b.rows_ || (a.empty() && b.empty());
    }

private:
    static const std::vector<T>& none() {
        static const std::vector<T> none;
        return none;
    }

    std::shared_ptr<const std::vector<T>> rows_;
};

}  // namespace nelvo
