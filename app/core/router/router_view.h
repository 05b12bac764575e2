#pragma once

#include "core/router/router.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QStackedLayout;

namespace nelvo {

// The frame around the pages inside the shell. It lives as long as consecutive navigations stay
// inside the shell, so its own state (sidebar, search) survives page changes.
class RouterShell : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    // Takes ownership of `page` and shows it in place of the previous one.
    virtual void setPage(QWidget* page, const RouteState& state) = 0;
};

using ShellFactory = std::function<RouterShell*()>;

// Shows the router's current page: a stand-alone page directly, a shell page inside the one shell
// instance, and the error state as a plain text page. After a change of language the shell page is
// built again, so every text on it reads in the new language at once; a page that reads its texts
// again by itself, or holds work typed into it, says so with the property "nelvoFollowsLanguage"
// and stays. Stand-alone pages (sign-in, registration) follow the language themselves.
class RouterView : public QWidget {
    Q_OBJECT

public:
    RouterView(Router* router, ShellFactory shellFactory, QWidget* parent = nullptr);

    QWidget* currentPage() const { return page_; }
    RouterShell* shell() const { return shell_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void rebuildForLanguage();
    void showTop(QWidget* widget);

    Router* router_;
    ShellFactory shellFactory_;
    QStackedLayout* layout_;
    QPointer<QWidget> page_;
    QPointer<RouterShell> shell_;
    QPointer<QWidget> standalone_;
    bool languageRebuildQueued_ = false;
};

}  // namespace nelvo
