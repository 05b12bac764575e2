#pragma once

#include <type_traits>
#include <vector>

namespace nelvo {

// `build` of each item, in item order.
template <class Model, class Build>
auto mapped(const std::vector<Model>& models, Build build) {
    std::vector<std::invoke_result_t<Build&, const Model&>> rows;
    rows.reserve(models.size());
    for (const Model& model : models) {
        rows.push_back(build(model));
    }
    return rows;
}

}  // namespace nelvo
