/*
 * Shows the state of a store's connection to the Malawi Revenue Authority's invoicing system and
 * lets the user act on it. Changes of session or settings go through follow(), which decides
 * whether the card applies and for which store, and opens the watch on that store's terminal. Each
 * watched value that changes leads to render(), which discards the panel and builds a new one from
 * what the providers hold at that moment. User actions do not edit the widgets: they call the
 * repository or invalidate providers, and the redraw comes back through the watches. All watches
 * and reads are keyed by storeId_, so they must change together.
 */
#include "features/settings/presentation/widgets/fiscal_compliance_card.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/snack_bar.h"
#include "features/auth/auth.h"
#include "features/fiscalization/fiscalization.h"
#include "features/security/security.h"
#include "features/settings/domain/fiscal_card_lines.h"
#include "features/settings/domain/tenant_settings_sections.h"
#include "features/settings/presentation/widgets/fiscal_dialogs.h"
#include "settings/presentation/store_config_provider.h"
#include "shell/shell_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace nelvo {

namespace {

// Decodes the domain layer's std::string as UTF-8, which is what fromStdString expects.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Word wrap lets a long message, such as an error from MRA, grow in height instead of forcing the
// card wider.
QLabel* line(const QString& text, QWidget* parent, NelvoTextStyle style = NelvoTextStyle::bodyMedium,
             NelvoTextTone tone = NelvoTextTone::primary) {
    auto* label = NelvoText::label(text, style, parent);
    NelvoText::setTone(label, tone);
    label->setWordWrap(true);
    keepStartAligned(label);
    return label;
}

QPushButton* textButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setProperty("nelvoRole", QStringLiteral("text"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A range of 0 to 0 puts QProgressBar in its busy mode, which suits these loads because no
// progress figure is known for them.
QProgressBar* thinProgress(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(3);
    return bar;
}

// The count is printed without digit grouping, so 12500 reads "12500".
QWidget* metricTile(const QString& label, std::int64_t count, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setProperty("nelvoRole", QStringLiteral("chip"));
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(12, 8, 12, 8);
    lines->setSpacing(2);
    lines->addWidget(NelvoText::label(QString::number(count), NelvoTextStyle::titleMedium, box));
    auto* name = NelvoText::label(label, NelvoTextStyle::bodySmall, box);
    NelvoText::setTone(name, NelvoTextTone::secondary);
    lines->addWidget(name);
    return box;
}

}  // namespace

// The container is kept as a plain pointer and must outlive the card. Both listeners lead to the
// same follow(), as the session gives the store and the settings give its country. The explicit
// call at the end draws the first state without waiting for either of them to change.
FiscalComplianceCard::FiscalComplianceCard(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(&container), frame_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("fiscalComplianceCard"));
    frame_->setContentsMargins(0, 0, 0, 0);
    container.listen(tenantSettingsSectionsProvider, this, [this](const auto&) { follow(); });
    container.listen(authControllerProvider, this, [this](const auto&) { follow(); });
    follow();
}

// Compares the wanted state with the drawn one and only reacts to a difference. The store id stays
// empty while the session has no value, nobody is signed in or the session has no store, and an
// empty id hides the card whatever the country is.
void FiscalComplianceCard::follow() {
    const auto session = container_->read(authControllerProvider);
    const std::optional<AppSession>* current = session.valueOrNull();
    const std::string storeId =
        current && *current && (*current)->store ? (*current)->store->id : std::string();
    // The country comes from the settings and not from the session, so saving another country on
    // the settings page shows or hides the card at once. A missing code counts as not Malawi.
    const std::optional<std::string> country = tenantSettingsChoice(
        tenantSettingsSection(container_->read(tenantSettingsSectionsProvider), "store_config"),
        "country_code");
    const bool show = !storeId.empty() && country && *country == "MW";
    // Any other change of the settings or the session (a switch saved elsewhere on the page) leaves
    // the card as it is drawn; the terminal's own values redraw it through their watches.
    const bool changed = show != shown_ || storeId != storeId_;
    // Moving from one Malawian store to another leaves show true but changes the id, so the id has
    // to be part of the test; without it the card would go on watching the former store. All
    // watches are closed before storeId_ changes, since each one was opened for the old id.
    if (changed) {
        terminalWatch_.close();
        summaryWatch_.close();
        reconciliationWatch_.close();
        tillsWatch_.close();
        // Clearing the flag lets watchDetails() subscribe again for the new store; left set, the
        // summary, the reconciliation list and the tills would have no watch.
        watchingDetails_ = false;
        shown_ = show;
        storeId_ = storeId;
        if (shown_) {
            // Only the terminal is watched from the start. The other three values are of use only
            // once a terminal exists and is not blocked, and are subscribed to from
            // terminalBody().
            terminalWatch_ =
                container_->listen(fiscalTerminalProvider(storeId_), this, [this](const auto&) { render(); });
        }
    }
    setVisible(shown_);
    if (changed) {
        render();
    }
}

// Subscribes to the values shown below the terminal's status, once per store. It is called during
// every render of a connected terminal, so without the flag each redraw would open the watches
// anew. The flag is set before listening, so that a render started by one of these subscriptions
// would return here at once. The watches stay open if the terminal is blocked later, until
// follow() closes them.
void FiscalComplianceCard::watchDetails() {
    if (watchingDetails_) {
        return;
    }
    watchingDetails_ = true;
    summaryWatch_ =
        container_->listen(fiscalDashboardSummaryProvider(storeId_), this, [this](const auto&) { render(); });
    reconciliationWatch_ =
        container_->listen(fiscalReconciliationProvider(storeId_), this, [this](const auto&) { render(); });
    tillsWatch_ =
        container_->listen(fiscalAllTerminalsProvider(storeId_), this, [this](const auto&) { render(); });
}

// Rebuilds the whole panel from the providers' current values; no widget state is carried over
// from the old one. The old panel goes first, before the test of shown_, so a card that no longer
// applies is left empty.
void FiscalComplianceCard::render() {
    if (panel_) {
        panel_->hide();
        // Deletion is deferred because a redraw can follow from a click on a button inside this
        // very panel, which must not be destroyed while its signal is being handled. Hiding it
        // first keeps the old panel from showing beside the new one until the event loop deletes
        // it.
        panel_->deleteLater();
        panel_ = nullptr;
    }
    if (!shown_) {
        return;
    }
    // Created without a parent because the panel that will hold it is made last, once the content
    // is filled.
    auto* content = new QWidget;
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(10);
    const auto terminal = container_->read(fiscalTerminalProvider(storeId_));
    if (terminal.isLoading()) {
        lines->addWidget(thinProgress(content));
    } else if (terminal.hasError()) {
        auto* row = new QHBoxLayout;
        row->addWidget(line(QStringLiteral("Could not load fiscal terminal status: ") +
                                fiscalErrorText(terminal.error()),
                            content, NelvoTextStyle::bodyMedium, NelvoTextTone::danger),
                       1);
        auto* reload = new QToolButton(content);
        reload->setObjectName(QStringLiteral("fiscalReloadTerminal"));
        reload->setIcon(nelvoIcon(NelvoIconName::refresh));
        // Invalidating the provider is the whole retry: the terminal watch opened in follow() then
        // brings the new state to render().
        connect(reload, &QToolButton::clicked, this,
                [this] { container_->invalidate(fiscalTerminalProvider(storeId_)); });
        row->addWidget(reload);
        lines->addLayout(row);
    } else {
        // Two levels can be empty: the state may have no value, or its value may say that the
        // store has no terminal. Both become a null pointer, which terminalBody() draws as the
        // invitation to activate. The pointer refers into the local state and is valid only during
        // this call.
        const std::optional<FiscalTerminal>* value = terminal.valueOrNull();
        lines->addWidget(terminalBody(value && *value ? &**value : nullptr, content));
    }
    panel_ = new SecurityPanel(QStringLiteral("MRA Fiscal Compliance (EIS)"), {},
                               shellIcon(QStringLiteral("receipt_long")), content, nullptr,
                               SecurityPanel::kDefaultPadding, this);
    frame_->addWidget(panel_);
}

// Chooses one of three bodies, in this order: no terminal gives the invitation to activate, a
// blocked one gives the warning, and any other gives the status with today's figures and the
// tills. The first two return early and so never start the detail watches themselves.
QWidget* FiscalComplianceCard::terminalBody(const FiscalTerminal* terminal, QWidget* parent) {
    auto* body = new QWidget(parent);
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(10);
    if (!terminal) {
        lines->addWidget(line(
            QStringLiteral("This store is registered in Malawi but has not been connected to the Malawi "
                           "Revenue Authority's Electronic Invoicing System (EIS) yet. Once activated, every "
                           "sale is reported to MRA and receipts print a fiscal QR code."),
            body));
        auto* activate = new NelvoButton(QStringLiteral("Activate EIS Terminal"), NelvoButtonVariant::primary,
                                         NelvoButtonSize::sm, body);
        activate->setObjectName(QStringLiteral("fiscalActivateTerminal"));
        activate->setIcon(nelvoIcon(NelvoIconName::key));
        activate->setOnPressed([this] { openActivation(false); });
        auto* row = new QHBoxLayout;
        row->addWidget(activate);
        auto* help =
            textButton(QStringLiteral("How EIS activation works"), QStringLiteral("fiscalHowItWorks"), body);
        help->setIcon(nelvoIcon(NelvoIconName::info));
        connect(help, &QPushButton::clicked, this, [this] { showFiscalOnboardingHelp(this); });
        row->addWidget(help);
        row->addStretch(1);
        lines->addLayout(row);
        return body;
    }
    // Tested before isActive(), so a block takes precedence over whatever activation state the
    // terminal also reports.
    if (terminal->isBlocked()) {
        auto* row = new QHBoxLayout;
        auto* icon = new QLabel(body);
        icon->setPixmap(nelvoIcon(NelvoIconName::error).pixmap(20, 20));
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(
            line(QString::fromUtf8("Blocked by MRA \u2014 sales cannot be completed at this store until it "
                                   "is unblocked."),
                 body, NelvoTextStyle::bodyMedium, NelvoTextTone::danger),
            1);
        lines->addLayout(row);
        // A missing reason and one made only of spaces both end up empty here, and then no blank
        // line is added under the warning.
        const QString reason = q(terminal->blockedReason.value_or(std::string())).trimmed();
        if (!reason.isEmpty()) {
            lines->addWidget(line(reason, body));
        }
        lines->addWidget(
            line(QStringLiteral("Nelvo checks automatically every 15 minutes and will resume sales the "
                                "moment MRA lifts the block."),
                 body, NelvoTextStyle::bodySmall, NelvoTextTone::secondary));
        return body;
    }
    // Subscribing comes before todaySummary() and tills() read the same providers, so a value that
    // arrives after this render triggers the next one. Without it their progress bars would stay.
    watchDetails();
    auto* status = new QHBoxLayout;
    if (terminal->isActive()) {
        auto* icon = new QLabel(body);
        icon->setPixmap(nelvoIcon(NelvoIconName::checkCircle).pixmap(20, 20));
        status->addWidget(icon);
        status->addWidget(
            line(QStringLiteral("Active"), body, NelvoTextStyle::titleSmall, NelvoTextTone::success), 1);
    } else {
        // Every terminal that is neither blocked nor active ends here, and it still gets the
        // facts, the summary and the tills below.
        status->addWidget(line(QStringLiteral("Pending activation"), body, NelvoTextStyle::titleSmall), 1);
    }
    lines->addLayout(status);
    for (const std::string& fact : fiscalTerminalFacts(*terminal)) {
        lines->addWidget(line(q(fact), body, NelvoTextStyle::bodySmall, NelvoTextTone::secondary));
    }
    lines->addWidget(todaySummary(*terminal, body));
    auto* support =
        textButton(QStringLiteral("EIS onboarding and support"), QStringLiteral("fiscalSupport"), body);
    support->setIcon(nelvoIcon(NelvoIconName::info));
    connect(support, &QPushButton::clicked, this, [this] { showFiscalOnboardingHelp(this); });
    auto* supportRow = new QHBoxLayout;
    supportRow->addWidget(support);
    supportRow->addStretch(1);
    lines->addLayout(supportRow);
    auto* divider = new QFrame(body);
    divider->setProperty("nelvoRole", QStringLiteral("divider"));
    lines->addWidget(divider);
    lines->addWidget(tills(body));
    return body;
}

// Shows today's counts, the sync button and the invoices to check with MRA. While the summary
// loads or after it failed, the method returns early, so the sync button and the reconciliation
// list are absent too.
QWidget* FiscalComplianceCard::todaySummary(const FiscalTerminal& terminal, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);
    const auto summary = container_->read(fiscalDashboardSummaryProvider(storeId_));
    if (summary.isLoading()) {
        lines->addWidget(thinProgress(box));
        return box;
    }
    // A failure shows no error text, only a button to load again. The test for a missing value
    // also guards the dereference that follows.
    if (summary.hasError() || !summary.valueOrNull()) {
        auto* reload =
            textButton(QStringLiteral("Reload EIS status"), QStringLiteral("fiscalReloadSummary"), box);
        reload->setIcon(nelvoIcon(NelvoIconName::refresh));
        connect(reload, &QPushButton::clicked, this,
                [this] { container_->invalidate(fiscalDashboardSummaryProvider(storeId_)); });
        auto* row = new QHBoxLayout;
        row->addWidget(reload);
        row->addStretch(1);
        lines->addLayout(row);
        return box;
    }
    const FiscalDashboardSummary& counts = *summary.valueOrNull();
    lines->addWidget(line(QStringLiteral("Today"), box, NelvoTextStyle::titleSmall));
    auto* tiles = new QWidget(box);
    auto* wrap = new WrapLayout(tiles, 8, 8);
    wrap->addWidget(metricTile(QStringLiteral("Sales"), counts.sales, tiles));
    wrap->addWidget(metricTile(QStringLiteral("Fiscalized"), counts.fiscalized, tiles));
    wrap->addWidget(metricTile(QStringLiteral("Pending"), counts.pending, tiles));
    wrap->addWidget(metricTile(QStringLiteral("Rejected"), counts.rejected, tiles));
    lines->addWidget(tiles);
    auto* pendingRow = new QHBoxLayout;
    pendingRow->addWidget(
        line(q(fiscalPendingLine(counts.pending)), box, NelvoTextStyle::bodySmall, NelvoTextTone::secondary),
        1);
    auto* sync = textButton(QStringLiteral("Sync now"), QStringLiteral("fiscalSyncNow"), box);
    sync->setIcon(nelvoIcon(NelvoIconName::refresh));
    // The terminal is a reference into the state read by render() and is gone by the time the
    // button is clicked, so the handler keeps its own copy of the id.
    const std::string terminalId = terminal.id;
    connect(sync, &QPushButton::clicked, this, [this, terminalId] { syncNow(terminalId); });
    pendingRow->addWidget(sync);
    lines->addLayout(pendingRow);
    lines->addWidget(reconciliationList(box));
    return box;
}

// Lists the invoices whose fate at MRA is unknown, each with two buttons to record the answer.
// Loading and failure are treated like an empty list: the section is simply not drawn, and a later
// value brings it in through its watch.
QWidget* FiscalComplianceCard::reconciliationList(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);
    const auto items = container_->read(fiscalReconciliationProvider(storeId_));
    const std::vector<FiscalReconciliationItem>* list = items.isData() ? items.valueOrNull() : nullptr;
    if (!list || list->empty()) {
        // The box is returned in all cases because the caller adds it to a layout unconditionally.
        // Hidden explicitly, it stays hidden when its parent is shown and takes no room in the
        // layout.
        box->hide();
        return box;
    }
    lines->addWidget(line(QStringLiteral("To check with MRA (%1)").arg(list->size()), box,
                          NelvoTextStyle::titleSmall, NelvoTextTone::danger));
    lines->addWidget(
        line(QStringLiteral("MRA may already have these invoices. Ask MRA about each MRA number, then "
                            "record the answer. They are not sent again until you do."),
             box, NelvoTextStyle::bodySmall, NelvoTextTone::secondary));
    for (const FiscalReconciliationItem& item : *list) {
        auto* card = new QFrame(box);
        card->setProperty("nelvoRole", QStringLiteral("card"));
        auto* cardLines = new QVBoxLayout(card);
        cardLines->setContentsMargins(12, 10, 12, 10);
        cardLines->addWidget(line(q(fiscalReconciliationLine(item)), card));
        const QString error = q(item.lastError.value_or(std::string())).trimmed();
        if (!error.isEmpty()) {
            cardLines->addWidget(line(QStringLiteral("MRA said: ") + error, card, NelvoTextStyle::bodySmall,
                                      NelvoTextTone::secondary));
        }
        auto* buttons = new QHBoxLayout;
        // Both buttons come from one loop, so the flag that picks text and object name is also the
        // answer sent: true for "MRA has it", false for "MRA never received it".
        for (const bool registered : {true, false}) {
            auto* answer = new QPushButton(
                registered ? QStringLiteral("MRA has it") : QStringLiteral("MRA never received it"), card);
            // These names repeat for every listed invoice, so a search by name must start from one
            // invoice's frame to be unambiguous.
            answer->setObjectName(registered ? QStringLiteral("fiscalMraHasIt")
                                             : QStringLiteral("fiscalMraNever"));
            answer->setProperty("nelvoRole", QStringLiteral("outlined"));
            // The item is captured by value, since the list it comes from lives only as long as
            // this method runs.
            connect(answer, &QPushButton::clicked, this,
                    [this, item, registered] { record(item, registered); });
            buttons->addWidget(answer);
        }
        buttons->addStretch(1);
        cardLines->addLayout(buttons);
        lines->addWidget(card);
    }
    return box;
}

// Draws its heading and the button for adding a till first, so another till can be added even
// while the list is loading or could not be read.
QWidget* FiscalComplianceCard::tills(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->addWidget(line(QStringLiteral("Tills"), box, NelvoTextStyle::titleSmall), 1);
    auto* add = textButton(QStringLiteral("Add another till"), QStringLiteral("fiscalAddTill"), box);
    add->setIcon(nelvoIcon(NelvoIconName::add));
    connect(add, &QPushButton::clicked, this, [this] { openActivation(true); });
    header->addWidget(add);
    lines->addLayout(header);
    const auto all = container_->read(fiscalAllTerminalsProvider(storeId_));
    if (all.isLoading()) {
        lines->addWidget(thinProgress(box));
        return box;
    }
    if (all.hasError()) {
        lines->addWidget(line(QStringLiteral("Could not load tills: ") + fiscalErrorText(all.error()), box,
                              NelvoTextStyle::bodySmall, NelvoTextTone::danger));
        return box;
    }
    // The conditional yields a vector of its own, a copy or an empty one, which the range loop
    // keeps alive to its end. A state without a value therefore gives no rows instead of a null
    // dereference.
    for (const FiscalTerminal& till :
         all.valueOrNull() ? *all.valueOrNull() : std::vector<FiscalTerminal>{}) {
        auto* row = new QHBoxLayout;
        auto* icon = new QLabel(box);
        icon->setPixmap(
            nelvoIcon(till.isActive() ? NelvoIconName::checkCircle : NelvoIconName::circle).pixmap(18, 18));
        row->addWidget(icon);
        row->addWidget(line(q(till.displayLabel()), box), 1);
        // Being primary is tested first, so the primary till gets the chip even if it is not
        // active. Of the others only active ones can be promoted: with a primary, an active and a
        // pending till, the rows show the chip, the button and nothing.
        if (till.isPrimary) {
            auto* chip = new QLabel(QStringLiteral("Primary"), box);
            chip->setObjectName(QStringLiteral("fiscalPrimaryChip"));
            chip->setProperty("nelvoRole", QStringLiteral("chip"));
            row->addWidget(chip);
        } else if (till.isActive()) {
            auto* primary =
                textButton(QStringLiteral("Set as primary"), QStringLiteral("fiscalSetPrimary"), box);
            const std::string id = till.id;
            connect(primary, &QPushButton::clicked, this, [this, id] { setPrimary(id); });
            row->addWidget(primary);
        }
        lines->addLayout(row);
    }
    return box;
}

// The flag separates the two entry points: false from the invitation shown when no terminal
// exists, true from the button above the list of tills.
void FiscalComplianceCard::openActivation(bool addNewTill) {
    showInWindow(this, new FiscalActivationDialog(*container_, storeId_, addNewTill));
}

// Asks for a sync and reports that it was queued, not that it finished. The callbacks run after
// the request, when the card may be gone or show another store, so they hold a QPointer instead of
// this and a copy of the store id; the refresh then concerns the store the request was made for.
// The container must still exist at that time.
void FiscalComplianceCard::syncNow(const std::string& terminalId) {
    auto repository = container_->read(fiscalizationRepositoryProvider);
    QPointer<QWidget> self(this);
    ProviderContainer* container = container_;
    const std::string storeId = storeId_;
    startGuarded(
        this, repository->syncTerminal(terminalId),
        [self, container, storeId] {
            invalidateAfterTerminalSync(*container, storeId);
            SnackBar::show(self, QStringLiteral("MRA synchronization queued."), 4000);
        },
        [self](std::exception_ptr failure) {
            SnackBar::showError(self, QStringLiteral("Could not start sync: ") + fiscalErrorText(failure));
        });
}

void FiscalComplianceCard::setPrimary(const std::string& terminalId) {
    auto repository = container_->read(fiscalizationRepositoryProvider);
    QPointer<QWidget> self(this);
    ProviderContainer* container = container_;
    const std::string storeId = storeId_;
    // The repository answers with the changed terminal, which is why the type is spelled out, but
    // the value is ignored. The refresh works from the store id alone, and success shows no
    // message of its own.
    startGuarded<FiscalTerminal>(
        this, repository->setPrimaryTerminal(terminalId),
        [container, storeId](FiscalTerminal) { invalidateAfterPrimaryTerminalChange(*container, storeId); },
        [self](std::exception_ptr failure) {
            SnackBar::showError(self, QStringLiteral("Could not switch till: ") + fiscalErrorText(failure));
        });
}

// Asks for a note first and sends the answer only once the dialog is accepted. The dialog's text
// states the consequence, which differs by button: with true the invoice is closed as fiscalized,
// with false it is sent again under the same MRA number.
void FiscalComplianceCard::record(const FiscalReconciliationItem& item, bool registered) {
    auto* dialog = new FiscalNoteDialog(
        registered ? QStringLiteral("MRA has this invoice") : QStringLiteral("MRA never received it"),
        registered ? QStringLiteral("The invoice will be marked as fiscalized and never sent again.")
                   : QStringLiteral("The invoice will be sent to MRA again under the same MRA number."));
    QPointer<QWidget> self(this);
    ProviderContainer* container = container_;
    const std::string storeId = storeId_;
    const std::string recordId = item.id;
    // The handler is connected before the dialog is shown, and the id is copied because the item
    // belongs to the button's handler, whose panel a redraw may delete while the dialog is open.
    connect(dialog, &QDialog::finished, this,
            [self, container, storeId, recordId, registered, dialog](int result) {
                // Cancelling, accepting without a note, or the card having gone all end here with
                // nothing recorded. The dialog pointer can be used because its own signal is
                // running; the note is copied out below, so the request does not depend on the
                // dialog.
                if (!self || result != QDialog::Accepted || !dialog->note()) {
                    return;
                }
                auto repository = container->read(fiscalizationRepositoryProvider);
                const std::string note = dialog->note()->toStdString();
                startGuarded(
                    self.data(), repository->reconcile(note, recordId, registered),
                    [self, container, storeId, registered] {
                        invalidateAfterReconciliation(*container, storeId);
                        SnackBar::show(
                            self, registered
                                      ? QStringLiteral("Recorded: MRA has the invoice.")
                                      : QStringLiteral("Recorded: the invoice will be sent to MRA again."));
                    },
                    [self](std::exception_ptr failure) {
                        SnackBar::showError(self, NelvoErrorText::of(self, failure));
                    });
            });
    showInWindow(this, dialog);
}

// Collects the texts a user can currently see, labels first and then buttons, so the order is not
// that of the screen. It returns an empty list when there is no panel or the card is not visible,
// which includes the case of a hidden window or parent.
QStringList FiscalComplianceCard::shownTexts() const {
    QStringList texts;
    if (!panel_ || !isVisible()) {
        return texts;
    }
    for (const QLabel* label : panel_->findChildren<QLabel*>()) {
        // Visibility is judged relative to the panel, which leaves out texts inside a hidden part
        // of it. The check for text skips labels that only carry an icon.
        if (label->isVisibleTo(panel_) && !label->text().isEmpty()) {
            texts << label->text();
        }
    }
    for (const QAbstractButton* button : panel_->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(panel_) && !button->text().isEmpty()) {
            texts << button->text();
        }
    }
    return texts;
}

}  // namespace nelvo
