#pragma once

#include "core/router/router.h"

#include <QHash>
#include <QString>

#include <functional>

namespace nelvo {

class Router;

// Where features hand the router their pages, by the page names of the route table
// ("LoginPage"). A page nobody registered shows as a placeholder.
class PageRegistry {
public:
    using Builder = std::function<QWidget*(const RouteState& state, Router& router)>;

    static PageRegistry& instance();
    void add(const QString& pageName, Builder builder) { builders_.insert(pageName, std::move(builder)); }
    const Builder* find(const QString& pageName) const {
        auto it = builders_.constFind(pageName);
        return it == builders_.constEnd() ? nullptr : &it.value();
    }

private:
    QHash<QString, Builder> builders_;
};

}  // namespace nelvo
