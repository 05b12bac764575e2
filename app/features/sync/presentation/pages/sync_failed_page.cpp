/*
 * Lists the failed outbox rows and puts one or all of them back in the queue. sourcesChanged
 * starts a read into failed_, whose callback schedules a rebuild, and buildContent draws failed_
 * in whatever state it is then. A retry runs as a task on the repository: success goes through
 * requeued, which reads the list again and asks the engine to reload its status, while failure
 * goes through requeueFailed, which leaves the list alone. The cards hold copies of the row IDs,
 * because a later read may replace the rows they were made from.
 */
#include "features/sync/presentation/pages/sync_failed_page.h"

#include "core/errors/error_texts.h"
#include "core/errors/nelvo_error_text.h"
#include "core/logging/nelvo_logger.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "core/sync_status/sync_engine_port.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/insight_chip.h"
#include "design_system/display/nelvo_empty_state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/sync/data/sync_providers.h"
#include "features/sync/presentation/sync_labels.h"
#include "features/sync/presentation/widgets/sync_card.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// A function-local static is built at its first use, so it does not depend on the order in which
// static objects of the program are initialised.
const NelvoLogger& logger() {
    static const NelvoLogger instance("SyncFailedPage");
    return instance;
}

// Holds a button at its size hint, with the style applied first so that the hint uses the final
// font. It returns the same button, so the call can wrap the creation.
NelvoButton* fixedButton(NelvoButton* button) {
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->ensurePolished();
    return button;
}

}  // namespace

SyncFailedPage::SyncFailedPage(ProviderContainer* container, QWidget* parent)
    : SyncPageFrame(container, parent) {
    setObjectName(QStringLiteral("syncFailedPage"));
    // Last in the constructor, so that virtual calls made from it reach the overrides of this
    // class.
    startWatching();
}

// Two rebuilds are asked for: one at once, for the state just after the read was started, and one
// from the callback, for its result. Without a container no read starts and failed_ stays as it
// is.
void SyncFailedPage::sourcesChanged() {
    if (ProviderContainer* c = container()) {
        failed_.start(this, c->read(outboxRepositoryProvider)->failedItems(), [this] { scheduleRebuild(); });
    }
    scheduleRebuild();
}

void SyncFailedPage::retry(const std::string& id) {
    ProviderContainer* c = container();
    if (!c) {
        return;
    }
    // The task ends in one of the two callbacks. The message is looked up in the callback, so it
    // is in the language in use when the retry finishes.
    startGuarded(
        this, c->read(outboxRepositoryProvider)->requeue(id),
        [this] { requeued(localizationsOf(this).syncRetryQueued()); },
        [this](std::exception_ptr error) { requeueFailed(error); }, "SyncFailedPage.retry");
}

void SyncFailedPage::retryAll() {
    ProviderContainer* c = container();
    if (!c) {
        return;
    }
    // The template argument is the task's result type. The toast states the count the repository
    // returned, which can differ from the number of cards shown if rows changed in the meantime.
    startGuarded<std::int64_t>(
        this, c->read(outboxRepositoryProvider)->requeueAllFailed(),
        [this](std::int64_t count) { requeued(localizationsOf(this).syncRetryAllQueuedMessage(count)); },
        [this](std::exception_ptr error) { requeueFailed(error); }, "SyncFailedPage.retryAll");
}

void SyncFailedPage::requeued(const QString& message) {
    // The status reload recomputes this page's list too (it follows the status).
    sourcesChanged();
    // This runs after the task has finished, so the container is asked for again instead of being
    // carried over from the retry.
    if (ProviderContainer* c = container()) {
        c->read(syncEngineControlsProvider)->reloadStatus();
    }
    NelvoToast::success(this, message);
}

void SyncFailedPage::requeueFailed(const std::exception_ptr& error) {
    // The rows stay as they were; the user learns the retry did not happen.
    logger().error("requeue_failed", nullptr, errorText(error));
    NelvoToast::error(this, errorTextOf(error));
}

QWidget* SyncFailedPage::buildContent() {
    const AppLocalizations& texts = localizationsOf(this);
    // Must come before the first use of data: the lines below dereference it and rely on a null
    // result meaning that the list has been read.
    if (QWidget* state = loadStateView(failed_)) {
        return state;
    }
    // An empty list is good news, hence the check mark. Returning here also means that the button
    // to retry all appears only when there is something to retry.
    if (failed_.data->empty()) {
        auto* empty = new NelvoEmptyState(nelvoIcon(NelvoIconName::checkCircle), texts.syncFailedEmptyTitle(),
                                          texts.syncFailedEmptyMessage());
        empty->setObjectName(QStringLiteral("syncFailedEmpty"));
        return empty;
    }
    auto* body = new QWidget;
    QVBoxLayout* list = column(body, 12);
    auto* retryAllButton =
        fixedButton(new NelvoButton(texts.syncRetryAllFailed(), NelvoButtonVariant::secondary));
    retryAllButton->setObjectName(QStringLiteral("syncRetryAllButton"));
    retryAllButton->setIcon(nelvoIcon(NelvoIconName::refresh));
    retryAllButton->setOnPressed([this] { retryAll(); });
    list->addWidget(retryAllButton, 0, Qt::AlignTrailing);
    for (const SyncOutboxItem& item : *failed_.data) {
        list->addWidget(itemCard(item));
    }
    list->addStretch(1);
    return body;
}

// item refers into failed_ and is good only while the card is built, so both press handlers below
// capture their own copy of the ID.
QWidget* SyncFailedPage::itemCard(const SyncOutboxItem& item) {
    const AppLocalizations& texts = localizationsOf(this);
    auto* card = new SyncCard(12, 16);
    card->setObjectName(QStringLiteral("syncFailedItem"));
    // The cards share an object name; this property ties a card to its row.
    card->setProperty("itemId", QString::fromStdString(item.id));
    QVBoxLayout* lines = card->column();

    auto* top = new QHBoxLayout();
    // Joins the two raw names: type "order" and operation "create" would read "order · create".
    // The stretch factor below gives this label the spare width, which puts the error code at the
    // end of the line.
    auto* what = NelvoText::label(QString::fromStdString(item.aggregateType) + QStringLiteral(" · ") +
                                      QString::fromStdString(item.operation),
                                  NelvoTextStyle::titleSmall, card);
    QFont bold = what->font();
    bold.setBold(true);
    what->setFont(bold);
    top->addWidget(what, 1);
    if (item.lastErrorCode) {
        auto* code = new InsightChip(QString::fromStdString(*item.lastErrorCode), InsightChipVariant::error);
        code->setObjectName(QStringLiteral("syncFailedCode"));
        top->addWidget(code);
    }
    lines->addLayout(top);
    lines->addSpacing(4);
    // A stored message is passed through the error texts rather than shown as it is; a row without
    // one gets the general unknown-error text.
    const QString message =
        item.lastErrorMessage
            ? NelvoErrorText::forText(errorTextsFrom(texts), QString::fromStdString(*item.lastErrorMessage))
            : texts.syncUnknownError();
    auto* error = NelvoText::label(message, NelvoTextStyle::bodyMedium, card);
    error->setObjectName(QStringLiteral("syncFailedMessage"));
    error->setWordWrap(true);
    keepStartAligned(error);
    lines->addWidget(error);
    lines->addSpacing(4);
    // Without a failure time the label is still added, only empty, so the card keeps the same
    // structure.
    auto* when = NelvoText::label(item.failedAt ? syncDateTimeText(texts, *item.failedAt) : QString(),
                                  NelvoTextStyle::bodySmall, card);
    NelvoText::setTone(when, NelvoTextTone::muted);
    lines->addWidget(when);
    lines->addSpacing(12);

    auto* actions = new QHBoxLayout();
    auto* copy = fixedButton(new NelvoButton(texts.syncCopyDiagnosticId(), NelvoButtonVariant::ghost));
    copy->setObjectName(QStringLiteral("syncCopyIdButton"));
    copy->setIcon(shellIcon(QStringLiteral("description")));
    const QString id = QString::fromStdString(item.id);
    copy->setOnPressed([this, id] {
        QGuiApplication::clipboard()->setText(id);
        NelvoToast::success(this, localizationsOf(this).syncDiagnosticIdCopied());
    });
    actions->addWidget(copy);
    // The stretch pushes the two buttons apart: copy at the start of the line, retry at its end.
    actions->addStretch(1);
    auto* retryButton = fixedButton(new NelvoButton(texts.syncRetry(), NelvoButtonVariant::secondary));
    retryButton->setObjectName(QStringLiteral("syncRetryButton"));
    retryButton->setIcon(nelvoIcon(NelvoIconName::refresh));
    // Kept as std::string, the type retry takes; the QString copy above serves the clipboard.
    const std::string rowId = item.id;
    retryButton->setOnPressed([this, rowId] { retry(rowId); });
    actions->addWidget(retryButton);
    lines->addLayout(actions);
    return card;
}

namespace {

// No parent is passed, so whoever receives the page must take ownership of it.
const PageRegistration kSyncFailedPage{"SyncFailedPage", [](const PageContext& context) -> QWidget* {
                                           return new SyncFailedPage(context.container);
                                       }};

}  // namespace

}  // namespace nelvo
