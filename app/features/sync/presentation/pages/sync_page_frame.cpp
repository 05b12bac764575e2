/*
 * Gives the sync pages their scroll area, their watching of shared state and their rebuild cycle.
 * A change of the status feed, the settings or the session calls sourcesChanged(), which by
 * default queues a rebuild; rebuildNow() then swaps the whole content for a new one from
 * buildContent(). Content widgets therefore live only until the next rebuild, and state that must
 * last belongs elsewhere.
 */
#include "features/sync/presentation/pages/sync_page_frame.h"

#include "core/errors/nelvo_error_text.h"
#include "core/state/state.h"
#include "core/sync_status/sync_engine_port.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/progress_ring.h"
#include "features/auth/auth.h"
#include "settings/presentation/app_settings_controller.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace nelvo {

namespace {
constexpr int kPageInset = 24;
}

SyncPageFrame::SyncPageFrame(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container), scroll_(new QScrollArea(this)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, which is why long texts wrap and no
    // horizontal bar is needed.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll_);
}

// Runs the virtual sourcesChanged() and buildContent(), which would not reach the subclass from
// this class's own constructor. Without a container nothing is watched, but the content is still
// built once.
void SyncPageFrame::startWatching() {
    if (container_) {
        container_->listen(
            syncStatusFeedProvider, this, [this](const SyncFeedState&) { sourcesChanged(); }, false);
        container_->listen(
            appSettingsControllerProvider, this, [this](const auto&) { sourcesChanged(); }, false);
        container_->listen(
            authControllerProvider, this, [this](const auto&) { sourcesChanged(); }, false);
    }
    sourcesChanged();
    // Clears the flag of a rebuild queued by the line above, so its timer finds nothing left to
    // do.
    rebuildNow();
}

void SyncPageFrame::sourcesChanged() {
    scheduleRebuild();
}

// Three changes in one turn start one timer. The delay also lets a button inside the content
// finish its click before the rebuild deletes it.
void SyncPageFrame::scheduleRebuild() {
    if (rebuildQueued_) {
        return;
    }
    rebuildQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        if (rebuildQueued_) {
            rebuildNow();
        }
    });
}

void SyncPageFrame::rebuildNow() {
    rebuildQueued_ = false;
    const int scrolled = scroll_->verticalScrollBar()->value();
    QWidget* content = buildContent();
    // takeWidget() hands over ownership, so the old content must be deleted here; on the first
    // build it returns null, which delete accepts. The scroll position was read beforehand and is
    // put back afterwards.
    delete scroll_->takeWidget();
    scroll_->setWidget(content);
    scroll_->verticalScrollBar()->setValue(scrolled);
}

void SyncPageFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        scheduleRebuild();
    }
    QWidget::changeEvent(event);
}

std::optional<SyncStatusSnapshot> SyncPageFrame::status() const {
    return container_ ? container_->read(syncStatusFeedProvider).status : std::nullopt;
}

AppSettings SyncPageFrame::settings() const {
    return container_ ? container_->notifier(appSettingsControllerProvider)->current() : AppSettings{};
}

// Empty without a container, while the auth state has no value, and when that value holds no
// session.
std::optional<AppSession> SyncPageFrame::session() const {
    if (!container_) {
        return std::nullopt;
    }
    const auto auth = container_->read(authControllerProvider);
    const auto* value = auth.valueOrNull();
    return value ? *value : std::nullopt;
}

QVBoxLayout* SyncPageFrame::column(QWidget* body, int gap) {
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(kPageInset, kPageInset, kPageInset, kPageInset);
    list->setSpacing(gap);
    return list;
}

QWidget* SyncPageFrame::centredProgress() {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("syncPageLoading"));
    auto* list = new QVBoxLayout(body);
    list->addStretch(1);
    list->addWidget(new ProgressRing(40, 4, std::nullopt, body), 0, Qt::AlignCenter);
    list->addStretch(1);
    return body;
}

QWidget* SyncPageFrame::centredMessage(const QString& text) {
    auto* body = new QWidget;
    auto* list = new QVBoxLayout(body);
    list->setContentsMargins(kPageInset, kPageInset, kPageInset, kPageInset);
    list->addStretch(1);
    auto* label = NelvoText::label(text, NelvoTextStyle::bodyMedium, body);
    label->setObjectName(QStringLiteral("syncPageError"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    list->addWidget(label);
    list->addStretch(1);
    return body;
}

QString SyncPageFrame::errorTextOf(const std::exception_ptr& error) const {
    return NelvoErrorText::of(this, error);
}

}  // namespace nelvo
