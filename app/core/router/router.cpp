/*
 * Resolves locations to routes and keeps the results on a stack whose top is the current page.
 * Resolving parses the text, looks for a route and asks the redirect, again and again until the
 * redirect is content or the limit is hit.
 */
#include "core/router/router.h"

namespace nelvo {

Router::Router(std::vector<RouteDefinition> routes, RedirectFunction redirect, const QString& initialLocation,
               QObject* parent)
    : QObject(parent), routes_(std::move(routes)), redirect_(std::move(redirect)) {
    // Fills the stack without a signal; from here on it holds at least one entry, which the
    // accessors rely on.
    stack_.push_back(resolve(initialLocation, {}));
}

Router::Entry Router::resolve(const QString& location, std::any extra) const {
    QString target = location;
    for (int redirects = 0;; ++redirects) {
        Entry entry;
        entry.state.location = Location::parse(target);
        entry.state.extra = extra;
        for (int i = 0; i < static_cast<int>(routes_.size()); ++i) {
            if (auto params = routes_[static_cast<std::size_t>(i)].pattern.match(entry.state.location.path)) {
                entry.routeIndex = i;
                entry.state.params = *params;
                break;
            }
        }
        // Asked even when no route matched, so a redirect can still lead away from an unknown
        // path. The "not found" error is set only once the redirect is content.
        const std::optional<QString> next = redirect_ ? redirect_(entry.state) : std::nullopt;
        // A redirect to the very same text counts as staying; otherwise it would use up the limit.
        if (!next || *next == target) {
            if (entry.routeIndex < 0) {
                entry.error = QStringLiteral("Page not found: %1").arg(entry.state.location.path);
            }
            return entry;
        }
        // The fifth redirect arrives with redirects at 4 and is followed; the sixth gives 5 + 1 >
        // 5 and fails.
        if (redirects + 1 > kRedirectLimit) {
            Entry failed;
            failed.state.location = Location::parse(target);
            failed.error = QStringLiteral("Too many redirects");
            return failed;
        }
        target = *next;
        extra.reset();  // an extra object belongs to the location it was given for
    }
}

void Router::go(const QString& location, std::any extra) {
    stack_.clear();
    stack_.push_back(resolve(location, std::move(extra)));
    publish();
}

void Router::push(const QString& location, std::any extra) {
    stack_.push_back(resolve(location, std::move(extra)));
    publish();
}

void Router::pop() {
    if (!canPop()) {
        return;
    }
    stack_.pop_back();
    refresh();
}

void Router::refresh() {
    Entry& top = stack_.back();
    // The extra object is passed along again, so it survives unless a redirect leads elsewhere.
    Entry next = resolve(top.state.location.toString(), top.state.extra);
    // The redirect kept the user where they are: the page stays, with what they typed into it.
    if (next.state.location == top.state.location && next.routeIndex == top.routeIndex &&
        next.error == top.error) {
        return;
    }
    top = std::move(next);
    publish();
}

// The pointer stays valid while the router lives, as the routes are set only at construction.
const RouteDefinition* Router::currentRoute() const {
    const int index = stack_.back().routeIndex;
    return index >= 0 && stack_.back().error.isEmpty() ? &routes_[static_cast<std::size_t>(index)] : nullptr;
}

void Router::publish() {
    // Raised before the signal, so listeners already read the new number.
    ++generation_;
    Q_EMIT changed();
}

}  // namespace nelvo
