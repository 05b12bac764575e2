/*
 * Shows past sync passes as a column of cards. When the watched sources change, sourcesChanged()
 * asks the controller to reload and queues a rebuild, and the controller's changed signal queues
 * one as well. Each rebuild runs buildContent(), which picks the spinner or error view, the empty
 * state, or a column with one sessionCard() per entry. The registration object at the end gives
 * the page registry a function that creates the page.
 */
#include "features/sync/presentation/pages/sync_history_page.h"

#include "core/errors/error_texts.h"
#include "core/errors/nelvo_error_text.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/display/insight_chip.h"
#include "design_system/display/nelvo_empty_state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/sync/domain/sync_byte_format.h"
#include "features/sync/presentation/controllers/sync_history_controller.h"
#include "features/sync/presentation/sync_labels.h"
#include "features/sync/presentation/widgets/sync_card.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// Any result other than "success" or "failed" is shown as running, an empty or unknown text
// included. The chip has no parent yet; it gets one when the caller's row joins the card's layout.
InsightChip* resultChip(const AppLocalizations& texts, const std::string& result) {
    InsightChip* chip = nullptr;
    if (result == "success") {
        chip = new InsightChip(texts.syncSessionResultSuccess(), InsightChipVariant::success,
                               nelvoIcon(NelvoIconName::checkCircle));
    } else if (result == "failed") {
        chip = new InsightChip(texts.syncSessionResultFailed(), InsightChipVariant::error,
                               nelvoIcon(NelvoIconName::error));
    } else {
        chip = new InsightChip(texts.syncSessionResultRunning(), InsightChipVariant::subtle,
                               nelvoIcon(NelvoIconName::refresh));
    }
    chip->setObjectName(QStringLiteral("syncSessionResult"));
    return chip;
}

}  // namespace

// Without a container the controller works on default-constructed ports. The controller must exist
// and be connected before startWatching(), because that call runs sourcesChanged() at once, which
// uses controller_.
SyncHistoryPage::SyncHistoryPage(ProviderContainer* container, QWidget* parent)
    : SyncPageFrame(container, parent),
      controller_(
          new SyncHistoryController(container ? syncHistoryPorts(*container) : SyncHistoryPorts{}, this)) {
    setObjectName(QStringLiteral("syncHistoryPage"));
    connect(controller_, &SyncHistoryController::changed, this, [this] { scheduleRebuild(); });
    startWatching();
}

// The rebuild is queued here too, so the page redraws even when the reload ends without a changed
// signal. Requests made in the same turn of the event loop end in one rebuild.
void SyncHistoryPage::sourcesChanged() {
    controller_->reload();
    scheduleRebuild();
}

QWidget* SyncHistoryPage::buildContent() {
    const AppLocalizations& texts = localizationsOf(this);
    const auto& sessions = controller_->sessions();
    if (QWidget* state = loadStateView(sessions)) {
        return state;
    }
    // loadStateView() gave no widget, which means there is no error and data is set, so it can be
    // dereferenced from here on.
    if (sessions.data->empty()) {
        auto* empty = new NelvoEmptyState(shellIcon(QStringLiteral("history")), texts.syncHistoryEmptyTitle(),
                                          texts.syncHistoryEmptyMessage());
        empty->setObjectName(QStringLiteral("syncHistoryEmpty"));
        return empty;
    }
    auto* body = new QWidget;
    QVBoxLayout* list = column(body, 12);
    for (const db::SyncSessionEntry& entry : *sessions.data) {
        list->addWidget(sessionCard(entry));
    }
    // Takes up the spare height, so that a few cards stay at the top instead of spreading over the
    // page.
    list->addStretch(1);
    return body;
}

QWidget* SyncHistoryPage::sessionCard(const db::SyncSessionEntry& entry) {
    const AppLocalizations& texts = localizationsOf(this);
    auto* card = new SyncCard(12, 16);
    card->setObjectName(QStringLiteral("syncSessionCard"));
    QVBoxLayout* lines = card->column();

    auto* top = new QHBoxLayout();
    auto* started = NelvoText::label(syncDateTimeWithSecondsText(texts, entry.startedAt),
                                     NelvoTextStyle::titleSmall, card);
    QFont bold = started->font();
    bold.setBold(true);
    started->setFont(bold);
    top->addWidget(started, 1);
    top->addWidget(resultChip(texts, entry.result));
    lines->addLayout(top);
    lines->addSpacing(8);

    auto* chips = new QWidget(card);
    chips->setObjectName(QStringLiteral("syncSessionChips"));
    auto* flow = new WrapLayout(chips, 8, 8);
    const auto chip = [flow](const QString& text, InsightChipVariant variant, const QIcon& icon = {}) {
        flow->addWidget(new InsightChip(text, variant, icon));
    };
    chip(syncTriggerLabel(texts, entry.trigger), InsightChipVariant::subtle);
    chip(syncSessionModeLabel(texts, entry.mode), InsightChipVariant::subtle);
    // A pass that has not ended has no finishedAt and gets no duration chip. The division drops
    // fractions of a second: 2,750,000 microseconds show as 2 seconds, and anything under one
    // second as 0.
    if (entry.finishedAt) {
        const std::int64_t micros =
            entry.finishedAt->microsecondsSinceEpoch() - entry.startedAt.microsecondsSinceEpoch();
        chip(texts.syncSessionDuration(micros / 1'000'000), InsightChipVariant::subtle,
             shellIcon(QStringLiteral("history")));
    }
    // Counts of zero add no chip, here and in the three blocks below, so a pass that moved nothing
    // shows only its trigger, its mode and, once ended, its duration.
    if (entry.uploadedCount > 0) {
        chip(texts.syncSessionUploaded(entry.uploadedCount), InsightChipVariant::subtle,
             nelvoIcon(NelvoIconName::arrowForward));
    }
    if (entry.downloadedCount > 0) {
        chip(texts.syncSessionDownloaded(entry.downloadedCount), InsightChipVariant::subtle,
             nelvoIcon(NelvoIconName::chevronDown));
    }
    if (entry.failedCount > 0) {
        chip(texts.syncSessionFailedCount(entry.failedCount), InsightChipVariant::error,
             nelvoIcon(NelvoIconName::warning));
    }
    if (entry.conflictCount > 0) {
        chip(texts.syncSessionConflicts(entry.conflictCount), InsightChipVariant::warning);
    }
    // Both directions share one chip: 1,200 bytes sent and 300 received are shown as the formatted
    // text for 1,500.
    const std::int64_t bytes = entry.bytesSent + entry.bytesReceived;
    if (bytes > 0) {
        chip(texts.syncSessionDataTransferred(formatSyncBytes(bytes)), InsightChipVariant::subtle,
             nelvoIcon(NelvoIconName::trendingUp));
    }
    lines->addWidget(chips);

    // The stored message goes through NelvoErrorText before it is shown, so the card displays the
    // text chosen there, not necessarily the stored one.
    if (entry.errorMessage) {
        lines->addSpacing(8);
        auto* error = NelvoText::label(
            NelvoErrorText::forText(errorTextsFrom(texts), QString::fromStdString(*entry.errorMessage)),
            NelvoTextStyle::bodySmall, card);
        error->setObjectName(QStringLiteral("syncSessionError"));
        error->setWordWrap(true);
        NelvoText::setTone(error, NelvoTextTone::danger);
        keepStartAligned(error);
        lines->addWidget(error);
    }
    return card;
}

namespace {

// Built during static initialisation; the lambda creates a page only when it is called, with the
// container of that call.
const PageRegistration kSyncHistoryPage{"SyncHistoryPage", [](const PageContext& context) -> QWidget* {
                                            return new SyncHistoryPage(context.container);
                                        }};

}  // namespace

}  // namespace nelvo
