#pragma once

#include "core/router/location.h"
#include "core/router/route_pattern.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <any>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace nelvo {

// What a page builder receives about the navigation that reached it.
struct RouteState {
    Location location;
    QHash<QString, QString> params;
    std::any extra;

    QString param(const QString& name) const { return params.value(name); }
    std::optional<QString> queryParam(const QString& name) const { return location.queryValue(name); }
};

using PageBuilder = std::function<QWidget*(const RouteState&)>;

struct RouteDefinition {
    RoutePattern pattern;
    PageBuilder build;
    // Pages inside the application shell are shown by the shell; the others stand alone.
    bool insideShell = false;
};

// Decides, before a location is shown, whether to show another one instead.
using RedirectFunction = std::function<std::optional<QString>(const RouteState&)>;

// The route table and the navigation stack. Every navigation (and every refresh) runs the redirect,
// following at most five redirects in a row; a location without a route, or one more redirect than
// that, ends on the error state.
class Router : public QObject {
    Q_OBJECT

public:
    static constexpr int kRedirectLimit = 5;

    Router(std::vector<RouteDefinition> routes, RedirectFunction redirect, const QString& initialLocation,
           QObject* parent = nullptr);

    // Replaces the whole stack with `location`.
    void go(const QString& location, std::any extra = {});
    // Puts `location` on top of the stack.
    void push(const QString& location, std::any extra = {});
    bool canPop() const { return stack_.size() > 1; }
    void pop();
    // Runs the redirect again for the current location (the session changed). Nothing changes, and
    // the page is not rebuilt, when the redirect keeps the current location.
    void refresh();

    const RouteState& current() const { return stack_.back().state; }
    // The matched route of the current location; null on the error state.
    const RouteDefinition* currentRoute() const;
    const QString& errorText() const { return stack_.back().error; }
    bool isError() const { return !stack_.back().error.isEmpty(); }
    // Bumps every time the shown location changes (also when it is rebuilt by a refresh).
    quint64 generation() const { return generation_; }

Q_SIGNALS:
    void changed();

private:
    struct Entry {
        RouteState state;
        int routeIndex = -1;
        QString error;
    };

    Entry resolve(const QString& location, std::any extra) const;
    void publish();

    std::vector<RouteDefinition> routes_;
    RedirectFunction redirect_;
    std::vector<Entry> stack_;
    quint64 generation_ = 0;
};

}  // namespace nelvo
