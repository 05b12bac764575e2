#pragma once

#include "core/router/router.h"
#include "core/router/router_view.h"

#include <QHash>
#include <QString>

#include <functional>

namespace nelvo {

class ProviderContainer;
class Router;

// What a page is built with: the route it shows, the router to navigate with and the state
// container of the running application (null only in router tests without one).
struct PageContext {
    const RouteState& state;
    Router& router;
    ProviderContainer* container = nullptr;
};

// Where features hand the router their pages, by the page names of the route table
// ("LoginPage"). A page nobody registered shows as a placeholder. Features register from a static
// `PageRegistration` in their own source file, so the root application needs to know none of them.
class PageRegistry {
public:
    using Builder = std::function<QWidget*(const PageContext& context)>;
    using ShellBuilder = std::function<RouterShell*(ProviderContainer* container, Router& router)>;

    static PageRegistry& instance();
    void add(const QString& pageName, Builder builder) { builders_.insert(pageName, std::move(builder)); }
    const Builder* find(const QString& pageName) const {
        auto it = builders_.constFind(pageName);
        return it == builders_.constEnd() ? nullptr : &it.value();
    }

    // The frame around the signed-in pages; a plain frame while none is set.
    void setShell(ShellBuilder builder) { shell_ = std::move(builder); }
    const ShellBuilder& shell() const { return shell_; }

private:
    QHash<QString, Builder> builders_;
    ShellBuilder shell_;
};

struct PageRegistration {
    PageRegistration(const QString& pageName, PageRegistry::Builder builder) {
        PageRegistry::instance().add(pageName, std::move(builder));
    }
};

}  // namespace nelvo
