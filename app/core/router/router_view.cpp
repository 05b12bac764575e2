/*
 * Each router change ends in rebuild(), which builds a page for the current route and places it in
 * the shell or directly in the stacked layout. After a rebuild only one of shell_ and standalone_
 * is still set; the other is released. A language change reaches rebuild() through a queued call
 * and only for pages in the shell.
 */
#include "core/router/router_view.h"

#include <QEvent>
#include <QLabel>
#include <QStackedLayout>

namespace nelvo {

namespace {

QWidget* buildErrorPage(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName(QStringLiteral("routerErrorPage"));
    return label;
}

}  // namespace

RouterView::RouterView(Router* router, ShellFactory shellFactory, QWidget* parent)
    : QWidget(parent),
      router_(router),
      shellFactory_(std::move(shellFactory)),
      layout_(new QStackedLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    connect(router_, &Router::changed, this, &RouterView::rebuild);
    rebuild();
}

void RouterView::showTop(QWidget* widget) {
    // The shell stays in the layout from one navigation to the next, so it must not be added
    // again.
    if (layout_->indexOf(widget) < 0) {
        layout_->addWidget(widget);
    }
    layout_->setCurrentWidget(widget);
}

void RouterView::rebuild() {
    const RouteDefinition* route = router_->currentRoute();
    const RouteState& state = router_->current();
    QWidget* page = route ? route->build(state) : buildErrorPage(router_->errorText());
    page_ = page;

    // Without a shell factory even an insideShell route is shown stand-alone.
    if (route && route->insideShell && shellFactory_) {
        if (!shell_) {
            shell_ = shellFactory_();
        }
        shell_->setPage(page, state);
        showTop(shell_);
        if (standalone_) {
            standalone_->deleteLater();
            standalone_ = nullptr;
        }
        return;
    }
    QWidget* previous = standalone_;
    standalone_ = page;
    showTop(page);
    // Released only once the new page is on top, and deferred, since the navigation may have
    // started in a slot of the old page.
    if (previous) {
        previous->deleteLater();
    }
    if (shell_) {
        shell_->deleteLater();
        shell_ = nullptr;
    }
}

void RouterView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange || languageRebuildQueued_) {
        return;
    }
    // After the event went through every widget, and once for a burst of them: the change may come
    // from a control of the page itself, still on the stack.
    languageRebuildQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so a language change during the rebuild can queue another.
            languageRebuildQueued_ = false;
            rebuildForLanguage();
        },
        Qt::QueuedConnection);
}

void RouterView::rebuildForLanguage() {
    const RouteDefinition* route = router_->currentRoute();
    if (!route || !route->insideShell || !shell_ || !page_ ||
        page_->property("nelvoFollowsLanguage").toBool()) {
        return;
    }
    rebuild();
}

}  // namespace nelvo
