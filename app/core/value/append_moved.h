#pragma once

#include <iterator>
#include <utility>
#include <vector>

namespace nelvo {

// Appends `more` to `into`, each element moved. An empty `into` takes `more`'s buffer whole, so a
// list gathered page by page copies nothing of its first page; later pages grow it geometrically.
template <class T>
void appendMoved(std::vector<T>& into, std::vector<T>&& more) {
    if (into.empty()) {
        into = std::move(more);
        return;
    }
    std::move(more.begin(), more.end(), std::back_inserter(into));
}

}  // namespace nelvo
