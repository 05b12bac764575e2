/*
 * Shows a loaded snapshot of technical facts as panels of label and value rows, and copies it as a
 * report. sourcesChanged hands the current status, settings and session to the controller; its
 * changed signal schedules a rebuild, and buildContent draws whatever snapshot the controller then
 * holds. While loadStateView has something to show, that takes the place of the panels. The page
 * keeps no data of its own, so both the rows and the report come from the controller.
 */
#include "features/sync/presentation/pages/sync_diagnostics_page.h"

#include "core/logging/diagnostic_redaction.h"
#include "core/root/page_registry.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/security/security.h"
#include "features/sync/presentation/controllers/sync_diagnostics_controller.h"
#include "features/sync/presentation/sync_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {

namespace {

const QString kDash = QStringLiteral("—");

// Only an absent value becomes a dash; a value that is present but empty stays empty.
QString orDash(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : kDash;
}

}  // namespace

// The controller is a child of the page and is destroyed with it. The loader may be null, as the
// registration below passes null when there is no container.
SyncDiagnosticsPage::SyncDiagnosticsPage(ProviderContainer* container,
                                         std::shared_ptr<const SyncDiagnosticsLoader> loader,
                                         const Clock& clock, QWidget* parent)
    : SyncPageFrame(container, parent),
      controller_(new SyncDiagnosticsController(std::move(loader), clock, this)) {
    setObjectName(QStringLiteral("syncDiagnosticsPage"));
    // Connected before startWatching, so that a change signalled during the first load is not
    // missed.
    connect(controller_, &SyncDiagnosticsController::changed, this, [this] { scheduleRebuild(); });
    startWatching();
}

// Takes a reference, so the caller must check for a missing container first, as the registration
// does.
std::shared_ptr<const SyncDiagnosticsLoader> SyncDiagnosticsPage::loaderFor(ProviderContainer& container) {
    return syncDiagnosticsLoader(container);
}

bool SyncDiagnosticsPage::hasSnapshot() const {
    return controller_->snapshot().data.has_value();
}

// The rebuild is asked for here as well as through the changed signal, so the page follows its
// sources even when the reload signals nothing.
void SyncDiagnosticsPage::sourcesChanged() {
    controller_->reload(status(), settings(), session());
    scheduleRebuild();
}

// Without a report the clipboard keeps its content and no message appears, so the toast is shown
// only after a text was handed to the clipboard.
void SyncDiagnosticsPage::copyReport() {
    if (const std::optional<QString> report = controller_->report()) {
        QGuiApplication::clipboard()->setText(*report);
        NelvoToast::success(this, localizationsOf(this).syncDiagnosticsReportCopied());
    }
}

QWidget* SyncDiagnosticsPage::buildContent() {
    const AppLocalizations& texts = localizationsOf(this);
    // A widget returned here replaces the whole page. The dereference of data below relies on a
    // null result meaning that the data is there.
    if (QWidget* state = loadStateView(controller_->snapshot())) {
        return state;
    }
    // A reference into the controller's snapshot, good for this build only; anything a later click
    // needs must be copied.
    const SyncDiagnosticsSnapshot& s = *controller_->snapshot().data;
    // The caller chooses the words for a missing time, because absence differs in meaning: no
    // pending item gives "none", no success yet gives "not synced yet", and a cursor without a
    // time gives a dash.
    const auto dateOr = [&texts](const std::optional<DateTime>& at, const QString& missing) {
        return at ? syncDateTimeWithSecondsText(texts, *at) : missing;
    };

    auto* body = new QWidget;
    QVBoxLayout* list = column(body, 16);
    auto* copy = new NelvoButton(texts.syncDiagnosticsCopyReport(), NelvoButtonVariant::secondary);
    copy->setObjectName(QStringLiteral("syncCopyReportButton"));
    copy->setIcon(shellIcon(QStringLiteral("description")));
    copy->setOnPressed([this] { copyReport(); });
    copy->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The style must be applied first, so that the fixed size is measured with the final font.
    copy->ensurePolished();
    list->addWidget(copy, 0, Qt::AlignTrailing);

    // One label and value per row, two fifths and three fifths of the width.
    const auto rows = [](QWidget* holder) {
        auto* lines = new QVBoxLayout(holder);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(0);
        return lines;
    };
    // The copy button has no stretch factor, so on a copyable row the 2 to 3 split applies to the
    // width left beside it. The name must be Latin-1, as it is converted with fromLatin1.
    const auto addRow = [this](QVBoxLayout* lines, const QString& label, const QString& value,
                               const char* name, bool copyable = false) {
        auto* row = new QWidget;
        row->setObjectName(QString::fromLatin1(name));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 6, 0, 6);
        auto* key = NelvoText::label(label, NelvoTextStyle::bodyMedium, row);
        NelvoText::setTone(key, NelvoTextTone::muted);
        key->setWordWrap(true);
        keepStartAligned(key);
        layout->addWidget(key, 2);
        auto* shown = NelvoText::label(value, NelvoTextStyle::bodyMedium, row);
        // The value labels share this name; the object name of the row around them tells which
        // fact they show.
        shown->setObjectName(QStringLiteral("syncDiagnosticsValue"));
        QFont strong = shown->font();
        strong.setWeight(QFont::DemiBold);
        shown->setFont(strong);
        shown->setWordWrap(true);
        shown->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(shown, 3);
        if (copyable) {
            auto* button = new QToolButton(row);
            button->setObjectName(QStringLiteral("syncCopyValueButton"));
            button->setAutoRaise(true);
            button->setIcon(shellIcon(QStringLiteral("description")));
            button->setToolTip(localizationsOf(this).syncCopyDiagnosticId());
            // value is captured as a copy, since the parameter refers to a string that does not
            // outlast the build. With the page as context object, the connection ends when the
            // page is destroyed.
            QObject::connect(button, &QToolButton::clicked, this, [this, value] {
                QGuiApplication::clipboard()->setText(value);
                NelvoToast::success(this, localizationsOf(this).syncDiagnosticIdCopied());
            });
            layout->addWidget(button);
        }
        lines->addWidget(row);
    };

    auto* device = new QWidget;
    QVBoxLayout* deviceRows = rows(device);
    // The device ID is the one row with a copy button; the other values can still be selected with
    // the mouse.
    addRow(deviceRows, texts.syncDiagnosticsDeviceId(), QString::fromStdString(s.deviceId), "syncDeviceIdRow",
           true);
    addRow(deviceRows, texts.syncDiagnosticsAppVersion(), QString::fromStdString(s.appVersion),
           "syncAppVersionRow");
    addRow(deviceRows, texts.syncBusiness(), orDash(s.tenantCode), "syncBusinessRow");
    addRow(deviceRows, texts.syncStore(), orDash(s.storeName), "syncStoreRow");
    addRow(deviceRows, texts.syncBranch(), orDash(s.branchName), "syncBranchRow");
    addRow(deviceRows, texts.syncDiagnosticsSchemaVersion(), QString::number(s.schemaVersion),
           "syncSchemaRow");
    list->addWidget(
        new SecurityPanel(texts.syncDiagnosticsDeviceTitle(), {}, nelvoIcon(NelvoIconName::devices), device));

    auto* engine = new QWidget;
    QVBoxLayout* engineRows = rows(engine);
    const QString none = texts.syncDiagnosticsNone();
    addRow(engineRows, texts.syncDiagnosticsSyncMode(), QString::fromStdString(s.syncMode), "syncModeRow");
    addRow(engineRows, texts.syncDiagnosticsCircuitBreaker(), syncCircuitLabel(texts, s.circuitState),
           "syncCircuitRow");
    addRow(engineRows, texts.syncDiagnosticsQueueLength(), QString::number(s.pendingCount), "syncQueueRow");
    addRow(engineRows, texts.syncDiagnosticsFailedCount(), QString::number(s.failedCount), "syncFailedRow");
    addRow(engineRows, texts.syncDiagnosticsOldestPending(), dateOr(s.oldestPendingAt, none),
           "syncOldestRow");
    addRow(engineRows, texts.syncDiagnosticsLastSuccess(),
           dateOr(s.lastSuccessAt, texts.commonNotSyncedYet()), "syncLastSuccessRow");
    addRow(engineRows, texts.syncDiagnosticsLastFailure(), dateOr(s.lastFailureAt, none),
           "syncLastFailureRow");
    // The last error is free text, so it is redacted before it reaches the label. What the user
    // selects there is therefore the redacted text as well.
    addRow(engineRows, texts.syncDiagnosticsLastError(),
           s.lastError ? redactDiagnosticText(QString::fromStdString(*s.lastError)) : none,
           "syncLastErrorRow");
    addRow(engineRows, texts.syncDiagnosticsServer(), syncServerLabel(texts, s.apiHealth), "syncServerRow");
    // A dash means the fiscal counts are not known. Known counts of 0, 0 and 0 are still written
    // out as counts, so the two cases stay distinct.
    addRow(engineRows, texts.syncDiagnosticsFiscalToday(),
           s.fiscal ? texts.syncDiagnosticsFiscalCounts(s.fiscal->pending, s.fiscal->rejected,
                                                        s.fiscal->needsReconciliation)
                    : kDash,
           "syncFiscalRow");
    list->addWidget(
        new SecurityPanel(texts.syncDiagnosticsEngineTitle(), {}, nelvoIcon(NelvoIconName::sync), engine));

    auto* cursors = new QWidget;
    QVBoxLayout* cursorRows = rows(cursors);
    // With no cursors the panel says "none" instead of standing empty, and the loop below adds
    // nothing.
    if (s.cursors.empty()) {
        auto* empty = NelvoText::label(none, NelvoTextStyle::bodyMedium, cursors);
        empty->setObjectName(QStringLiteral("syncCursorsNone"));
        keepStartAligned(empty);
        cursorRows->addWidget(empty);
    }
    // One row for each resource, named by its raw key. The rows share an object name, so only the
    // label tells them apart.
    for (const auto& [resource, at] : s.cursors) {
        addRow(cursorRows, QString::fromStdString(resource), dateOr(at, kDash), "syncCursorRow");
    }
    list->addWidget(new SecurityPanel(texts.syncDiagnosticsCursorsTitle(),
                                      texts.syncDiagnosticsCursorsSubtitle(),
                                      shellIcon(QStringLiteral("history")), cursors));
    list->addStretch(1);
    return body;
}

namespace {

// The container is tested before it is dereferenced. Without one the page is still made, with an
// empty loader pointer.
const PageRegistration kSyncDiagnosticsPage{
    "SyncDiagnosticsPage", [](const PageContext& context) -> QWidget* {
        return new SyncDiagnosticsPage(
            context.container,
            context.container ? SyncDiagnosticsPage::loaderFor(*context.container) : nullptr);
    }};

}  // namespace

}  // namespace nelvo
