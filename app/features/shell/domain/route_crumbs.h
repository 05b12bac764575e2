#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace nelvo {

struct RouteCrumb {
    QString label;
    QString path;
    bool operator==(const RouteCrumb&) const = default;
};

struct CrumbLabels {
    QString appTitle;
    // The label of the visible feature with this id, if there is one.
    std::function<std::optional<QString>(const QString& id)> feature;
    // A staff member's name by id, once it is known.
    std::function<std::optional<QString>(const QString& id)> staffMember;
};

// The trail of a location, first to last: the application title (to "/dashboard"), then one crumb
// per path segment named by its feature, by the staff member it stands for, or by its words.
std::vector<RouteCrumb> buildCrumbs(const QString& location, const CrumbLabels& labels);

}  // namespace nelvo
