/*
 * Shows a store's stock transfers and this device's transfer drafts as two tabs of cards. A change
 * in a watched provider leads to render(), which asks the gate first: a closed gate drops the list
 * subscriptions, an open one starts them and redraws the header and both tabs. Cards report
 * presses by row number, which the handlers look up in the current rows before they act. Moving a
 * transfer and opening the editor are coroutines, so they reach the page through a QPointer after
 * each wait. busy_ and opening_ keep a second press from starting the same work again.
 */
#include "features/operations/presentation/pages/transfers_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/date_time_format.h"
#include "core/root/page_registry.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_empty_state.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/domain/transfer_forms.h"
#include "features/operations/presentation/components/operations_card_list.h"
#include "features/operations/presentation/components/operations_page_kit.h"
#include "features/operations/presentation/components/operations_sheet.h"
#include "features/operations/presentation/components/operations_tab_pane.h"
#include "features/operations/presentation/components/purchasing_format.h"
#include "features/operations/presentation/controllers/operations_actions.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/operation_draft_deletion.h"
#include "features/operations/presentation/pages/operations_list_page_frame.h"
#include "features/operations/presentation/pages/transfer_editor_controller.h"
#include "features/operations/presentation/pages/transfer_editor_sheet.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// One id serves both the shortcut registration in build() and the key text in the search hint, so
// the hint names the shortcut that is really bound.
constexpr const char* kSearchShortcut = "search.focus.page.transfers";

QString qtext(const std::string& value) {
    return QString::fromStdString(value);
}

// A type with a plain label is shown by that label as it is; the localized note text is used only
// for a type without one.
QString documentTypeText(const AppLocalizations& t, const std::string& type) {
    const std::optional<std::string> plain = plainDocumentTypeLabel(type);
    return plain ? qtext(*plain) : t.operationsTransfersStockTransferNote();
}

}  // namespace

// The stored status is first sorted into a label by transferStatusLabel, and the label picks a
// localized text. The same function serves a transfer and the document attached to it.
QString transferStatusText(const AppLocalizations& t, const std::string& status) {
    switch (transferStatusLabel(status)) {
        case TransferStatusLabel::pending:
            return t.shellPending();
        case TransferStatusLabel::draft:
            return t.commonDraft();
        case TransferStatusLabel::inTransit:
            return t.operationsTransfersInTransit();
        case TransferStatusLabel::dispatched:
            return t.operationsTransfersDispatched();
        case TransferStatusLabel::cancelled:
            return t.invoicesStatusCancelled();
        case TransferStatusLabel::rejected:
            return t.marketplaceRejected();
        case TransferStatusLabel::received:
            return t.marketplaceDirectionReceived();
        case TransferStatusLabel::completed:
            return t.backupCompleted();
        // A status without a label of its own falls out of the switch and is shown as stored, so
        // the pill still says something. With no default case, compilers that check enum switches
        // can point out a label added later.
        case TransferStatusLabel::other:
            break;
    }
    return qtext(status);
}

QColor transferStatusColor(const std::string& status) {
    switch (transferStatusTone(status)) {
        case TransferStatusTone::success:
            return operationsToneColor(OperationsTone::green);
        case TransferStatusTone::inProgress:
            return operationsToneColor(OperationsTone::blue);
        case TransferStatusTone::failed:
            return operationsToneColor(OperationsTone::red);
        // Waiting shares amber with whatever the switch does not handle, so the function returns a
        // colour for any status.
        case TransferStatusTone::waiting:
            break;
    }
    return operationsToneColor(OperationsTone::amber);
}

// The order matters: render() uses the frame and buttons made by build(). With a null container
// the widgets still exist, but nothing is watched and render() returns at once.
TransfersPage::TransfersPage(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("transfersPage"));
    build();
    if (container_) {
        watch();
    }
    render();
}

TransfersPage::~TransfersPage() = default;

void TransfersPage::build() {
    const AppLocalizations& t = localizationsOf(this);
    frame_ = new OperationsListPageFrame(this, container_,
                                         {.prefix = QStringLiteral("transfers"),
                                          .title = t.transfersTitle(),
                                          .boldTitle = true,
                                          .tabs = {t.navTransfers(), t.transfersDrafts()},
                                          .search = &transferSearchProvider,
                                          .shortcuts = {"page.transfers",
                                                        "page:transfers",
                                                        100,
                                                        {{kSearchShortcut, [this] { focusSearchField(); }},
                                                         {"search.clear.current", [this] { clearSearch(); }}},
                                                        {kSearchShortcut, "search.clear.current"}}});
    QWidget* content = frame_->content();
    refresh_ =
        new NelvoButton(t.commonRefresh(), NelvoButtonVariant::secondary, NelvoButtonSize::md, content);
    refresh_->setObjectName(QStringLiteral("transfersRefresh"));
    refresh_->setIcon(nelvoIcon(NelvoIconName::refresh));
    refresh_->setOnPressed([this] {
        if (!container_) {
            return;
        }
        const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
        startGuarded(this, actions->refreshTransfers(), {}, centralErrorHandler(container_),
                     "transfers refresh");
    });
    frame_->header()->addWidget(refresh_);
    newTransfer_ =
        new NelvoButton(t.transfersNew(), NelvoButtonVariant::primary, NelvoButtonSize::md, content);
    newTransfer_->setObjectName(QStringLiteral("transfersNew"));
    newTransfer_->setIcon(nelvoIcon(NelvoIconName::add));
    newTransfer_->setOnPressed([this] {
        startGuarded(this, openTransferEditor(), {}, centralErrorHandler(container_), "transfer editor");
    });
    frame_->header()->addWidget(newTransfer_);
    // The signals carry only a row number, so the handlers must find the record themselves.
    // Passing this as context makes Qt drop the connections when the page is destroyed.
    connect(pane(transfersTab)->list(), &OperationsCardList::actionPressed, this,
            [this](int row) { runCardAction(row); });
    connect(pane(draftsTab)->list(), &OperationsCardList::deletePressed, this,
            [this](int row) { deleteDraft(row); });
}

// These subscriptions stay open while the gate is closed, unlike those in listing_. That is how a
// new session or another store can open the page again. The lambda is generic because the
// providers hold different types; it ignores the value, as render() reads the current ones itself.
void TransfersPage::watch() {
    const auto renderOnChange = [this](const auto&) { render(); };
    watching_.push_back(container_->listen(activeStoreIdProvider, this, renderOnChange));
    watching_.push_back(container_->listen(activeBranchIdProvider, this, renderOnChange));
    watching_.push_back(container_->listen(signedInSessionProvider, this, renderOnChange));
    watching_.push_back(container_->listen(transferSearchProvider, this, renderOnChange));
    watching_.push_back(container_->listen(shortcutsPreferencesControllerProvider, this, renderOnChange));
}

void TransfersPage::watchLists() {
    // render() calls this on each pass through an open gate, and a list change calls render()
    // again. Without this check each pass would add two more subscriptions.
    if (!listing_.empty()) {
        return;
    }
    const auto changed = [this] { render(); };
    listing_.push_back(listenIntoListState(*container_, transfersProvider, this, transfers_, changed));
    listing_.push_back(listenIntoListState(*container_,
                                           operationDraftsProvider(OptionalKey(std::string(kTransferDraft))),
                                           this, drafts_, changed));
}

// Undoes watchLists(). Clearing listing_ lets the next open gate subscribe afresh, and resetting
// the two states leaves no rows for runCardAction() or deleteDraft() to act on. The frame forgets
// its shown rows too, so it does not go on from a list that the page has let go.
void TransfersPage::releaseLists() {
    for (ProviderSubscription& listening : listing_) {
        listening.close();
    }
    listing_.clear();
    transfers_ = {};
    drafts_ = {};
    frame_->forgetShownRows();
}

int TransfersPage::tab() const {
    return frame_->tab();
}

OperationsTabPane* TransfersPage::pane(Tab tab) const {
    return frame_->pane(tab);
}

QLabel* TransfersPage::gateText() const {
    return frame_->gateText();
}

NelvoInputFrame* TransfersPage::searchField() const {
    return frame_->searchField();
}

bool TransfersPage::gated() const {
    return frame_->gated();
}

void TransfersPage::render() {
    if (!container_) {
        return;
    }
    if (!frame_->showGate(operationsPageGate(canViewTransfers(container_->read(signedInSessionProvider)),
                                             container_->read(activeStoreIdProvider)))) {
        // Nothing is read for a user who may not see it, or for no store.
        releaseLists();
        return;
    }
    // Has to come before renderTabs(), which hands transfers_ and drafts_ to the frame.
    watchLists();
    frame_->syncSearchField();
    renderHeader();
    renderTabs();
}

// Runs from render() and also on a resize, since the choice between labelled and unlabelled
// buttons depends on the width of the whole window, not of this page.
void TransfersPage::renderHeader() {
    const AppLocalizations& t = localizationsOf(this);
    labelled_ = operationsHeaderLabelled(window()->width());
    setOperationsHeaderButtonLabelled(refresh_, t.commonRefresh(), labelled_);
    setOperationsHeaderButtonLabelled(newTransfer_, t.transfersNew(), labelled_);
    // Follows the helper call above so that, without a label, New transfer ends up with an empty
    // tooltip whatever the helper has set.
    if (!labelled_) {
        newTransfer_->setToolTip(QString());
    }
    // The permission is read again on each render, so a change of session shows or hides the
    // button without rebuilding the header.
    newTransfer_->setVisible(container_ && canManageTransfers(container_->read(signedInSessionProvider)));
    frame_->searchField()->setHint(
        operationsSearchHint(t.transfersSearch(), operationsShortcutText(container_, kSearchShortcut)));
}

NelvoEmptyStateAction TransfersPage::createAction() {
    // The action is kept by an empty state and may be pressed much later; the weak pointer turns a
    // press after the page is gone into nothing.
    QPointer<TransfersPage> self(this);
    return {localizationsOf(this).transfersNew(),
            [self] {
                if (self) {
                    startGuarded(self, self->openTransferEditor(), {}, centralErrorHandler(self->container_),
                                 "transfer editor");
                }
            },
            {}};
}

void TransfersPage::renderTabs() {
    // Read once for both tabs, so they cannot disagree about the permission within one render.
    const bool manage = canManageTransfers(container_->read(signedInSessionProvider));
    renderTransfers(manage);
    renderDrafts(manage);
    frame_->showCurrentTab();
}

void TransfersPage::renderTransfers(bool manage) {
    const AppLocalizations& t = localizationsOf(this);
    const auto storeId = container_->read(activeStoreIdProvider);
    const bool store = storeId && !storeId->empty();
    // A query of blanks alone counts as no search, so an empty list then offers a new transfer
    // rather than Clear search.
    const bool searching = !qtext(container_->read(transferSearchProvider)).trimmed().isEmpty();
    const FormatContext format = purchasingFormat(this, container_);
    QPointer<TransfersPage> self(this);
    // Of the two keys, the first holds what the empty state depends on and the second what the
    // cards depend on. A manager with a store and no query gives "01" and "11"; once a query is
    // typed the first becomes "11" and the second stays. A new condition used in either builder
    // below belongs in its key as well.
    frame_->place(
        transfersTab, transfers_, QStringLiteral("%1%2").arg(searching).arg(manage),
        QStringLiteral("%1%2").arg(manage).arg(store),
        [&](const std::shared_ptr<const std::vector<StockTransferRecord>>& rows) {
            OperationsTabPane* list = pane(transfersTab);
            const QString linesWord = t.purchasesLines();
            const QString dispatchText = t.transfersDispatch();
            const QString receiveText = t.transfersReceive();
            const QString documentNumber = t.docNumber();
            const AppLocalizations* texts = &t;
            const auto statusText = [texts](const std::string& status) {
                return transferStatusText(*texts, status);
            };
            // Both are needed: moveTransfer() ends without doing anything when no store is active,
            // so no button is offered then.
            const bool actions = manage && store;
            // Cards are built from a row number on request. The lambda shares ownership of rows,
            // so its numbers keep matching the list it was given even after transfers_ has moved
            // on to a newer one.
            list->list()->cards()->setSource(int(rows->size()), [rows, self, format, linesWord, dispatchText,
                                                                 receiveText, documentNumber, actions,
                                                                 statusText, texts](int row) {
                const StockTransferRecord& transfer = (*rows)[std::size_t(row)];
                OperationsCard shown;
                shown.title = qtext(transfer.transferNumber);
                shown.pillText = statusText(transfer.status);
                shown.pillColor = transferStatusColor(transfer.status);
                // A branch whose name is not known is shown by its id, on either side of the
                // arrow.
                shown.lines << qtext(transfer.fromBranchName.value_or(transfer.fromBranchId)) +
                                   QStringLiteral(" -> ") +
                                   qtext(transfer.toBranchName.value_or(transfer.toBranchId));
                shown.lines << QString::number(qulonglong(transfer.lines.size())) + QLatin1Char(' ') +
                                   linesWord;
                if (transfer.document) {
                    const StockTransferDocumentRecord& document = *transfer.document;
                    // The four texts go into a single arg() call, which fills the places in one
                    // pass. With chained calls, a document number containing "%4" would itself be
                    // taken for a place to fill.
                    shown.lines << QStringLiteral("%1 \u2022 %2: %3 (%4)")
                                       .arg(documentTypeText(*texts, document.documentType), documentNumber,
                                            qtext(document.documentNumber), statusText(document.status));
                }
                if (transfer.requestedAt) {
                    shown.lines << formatDateTime(format, transfer.requestedAt);
                }
                if (actions) {
                    // Dispatch is tested before Receive, the same order as in runCardAction(), so
                    // the button's text matches what a press does.
                    if (transferCanDispatch(transfer.status)) {
                        shown.actionText = dispatchText;
                    } else if (transferCanReceive(transfer.status)) {
                        shown.actionText = receiveText;
                    }
                    // Read when the card is built, which is why moveTransfer() must refresh the
                    // cards each time it changes busy_.
                    shown.actionBusy = self && self->isBusy(transfer.id);
                }
                shown.chevron = false;
                return shown;
            });
        },
        [&] {
            if (searching) {
                return new NelvoEmptyState(nelvoIcon(NelvoIconName::search), t.transfersEmptyFilteredTitle(),
                                           t.transfersEmptyFilteredMessage(),
                                           {t.transfersClearSearch(),
                                            [self] {
                                                if (self) {
                                                    self->clearSearch();
                                                }
                                            },
                                            {}});
            }
            return new NelvoEmptyState(nelvoIcon(NelvoIconName::inbox), t.transfersEmptyTitle(),
                                       t.transfersEmptyMessage(),
                                       manage ? createAction() : NelvoEmptyStateAction{});
        });
}

void TransfersPage::renderDrafts(bool manage) {
    const AppLocalizations& t = localizationsOf(this);
    // Cards and empty state depend on the permission alone, so one key, "1" or "0", serves for
    // both.
    const QString key = QString::number(manage);
    frame_->place(
        draftsTab, drafts_, key, key,
        [&](const std::shared_ptr<const std::vector<OperationDraftRecord>>& rows) {
            pane(draftsTab)->list()->cards()->setSource(int(rows->size()), [rows, manage](int row) {
                const OperationDraftRecord& draft = (*rows)[std::size_t(row)];
                OperationsCard shown;
                shown.title = qtext(draft.title);
                shown.lines << qtext(draft.status);
                shown.deletable = manage;
                shown.chevron = false;
                return shown;
            });
        },
        [&] {
            return new NelvoEmptyState(nelvoIcon(NelvoIconName::inbox), t.transfersNoDraftsYet(),
                                       t.transfersDraftsEmptyMessage(),
                                       manage ? createAction() : NelvoEmptyStateAction{});
        });
}

void TransfersPage::setTab(int tab) {
    frame_->setTab(tab);
}

void TransfersPage::clearSearch() {
    frame_->clearSearch();
}

void TransfersPage::focusSearchField() {
    frame_->focusSearchField();
}

void TransfersPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // While the gate is closed the header is left alone; the render() that opens it sets the
    // labels for the width of that moment.
    if (container_ && !gated()) {
        renderHeader();
    }
}

// The row comes from a card and the list may have changed since, so the number is checked against
// the current rows. The permission is checked here too, because this method is public and can be
// called without a visible button.
void TransfersPage::runCardAction(int row) {
    if (!container_ || !transfers_.rows || row < 0 || row >= int(transfers_.rows->size()) ||
        !canManageTransfers(container_->read(signedInSessionProvider))) {
        return;
    }
    // A copy, because transfers_ may get new rows while the move is running.
    const StockTransferRecord transfer = (*transfers_.rows)[std::size_t(row)];
    if (isBusy(transfer.id)) {
        return;
    }
    const bool dispatch = transferCanDispatch(transfer.status);
    // The status may have changed since the card was drawn; if it now allows neither step, the
    // press does nothing.
    if (!dispatch && !transferCanReceive(transfer.status)) {
        return;
    }
    // A QCoro task starts running at the call, so with an active store busy_ already holds the id
    // when control comes back here, and a second press stops at isBusy().
    QCoro::Task<void> moving = moveTransfer(transfer, dispatch);
    startGuarded(this, std::move(moving), {}, centralErrorHandler(container_),
                 dispatch ? "transfer dispatch" : "transfer receipt");
}

// The transfer is taken by value: coroutine parameters live in its frame, while a reference could
// dangle after the first wait.
QCoro::Task<void> TransfersPage::moveTransfer(StockTransferRecord transfer, bool dispatch) {
    const auto storeId = container_->read(activeStoreIdProvider);
    if (!storeId || storeId->empty()) {
        co_return;
    }
    // Both are taken before the wait, since the page may be destroyed during it. From then on
    // members are reached only through self.
    QPointer<TransfersPage> self(this);
    ProviderContainer* container = container_;
    busy_.insert(transfer.id);
    pane(transfersTab)->list()->cards()->refreshCards();
    // The exception is kept and thrown again at the end, so the busy mark is removed after a
    // failure just as after a success. Otherwise the card would stay busy and refuse further
    // presses.
    std::exception_ptr failure;
    try {
        QCoro::Task<void> moving = TransferEditorController(container).move(transfer, dispatch, *storeId);
        co_await std::move(moving);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        self->busy_.erase(transfer.id);
        self->pane(transfersTab)->list()->cards()->refreshCards();
    }
    // Outside the check of self on purpose of order: the failure is passed on to the caller's
    // guard even if the page has closed meanwhile.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void TransfersPage::deleteDraft(int row) {
    // Rows are null before the first load and after releaseLists(), so that is tested before the
    // size is read.
    if (!container_ || !drafts_.rows || row < 0 || row >= int(drafts_.rows->size()) ||
        !canManageTransfers(container_->read(signedInSessionProvider))) {
        return;
    }
    confirmAndDeleteOperationDraft(this, container_, (*drafts_.rows)[std::size_t(row)].id,
                                   "transfer draft delete");
}

QCoro::Task<void> TransfersPage::openTransferEditor() {
    // opening_ covers only the loading of the setup, so that quick presses do not open several
    // sheets.
    if (!container_ || opening_) {
        co_return;
    }
    const auto storeId = container_->read(activeStoreIdProvider);
    if (!storeId || storeId->empty()) {
        co_return;
    }
    QPointer<TransfersPage> self(this);
    ProviderContainer* container = container_;
    opening_ = true;
    const TransferEditorController controller(container);
    TransferEditorSetup setup;
    std::exception_ptr failure;
    try {
        QCoro::Task<TransferEditorSetup> loading = controller.loadSetup(*storeId);
        setup = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes first because opening_ belongs to the page; if the page is gone there is also nothing
    // to open a sheet over.
    if (!self) {
        co_return;
    }
    // Reset before the failure is thrown, so that the editor can be tried again after a failed
    // load.
    self->opening_ = false;
    if (failure) {
        std::rethrow_exception(failure);
    }
    // The sheet gets the store id read before the load, the same one its branches and products
    // were loaded for, even if another store has become active meanwhile.
    auto* sheet =
        new TransferEditorSheet(container, *storeId, std::move(setup.branches), std::move(setup.products));
    // The controller is captured by copy, so the callback does not depend on this coroutine's
    // frame, which ends right after this call.
    openOperationsSheet(self, sheet, [controller] { controller.invalidateAfterCreate(); });
}

namespace {

// Constructing this constant during static initialisation registers the page by name, with no call
// from elsewhere in this code. The page is created without a parent, so whoever uses the factory
// has to give it one or own it.
const PageRegistration kTransfersPage{"TransfersPage", [](const PageContext& context) -> QWidget* {
                                          return new TransfersPage(context.container);
                                      }};

}  // namespace

}  // namespace nelvo
