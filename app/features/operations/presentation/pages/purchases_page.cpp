/*
 * Builds the purchases page, four tabs of cards for orders, entries, returns and drafts, inside a
 * shared list frame that owns the tabs, search field and gate. State flows one way: header presses
 * and picker choices write to providers or start tasks, the subscriptions then call render(), and
 * render() rereads the providers and redraws from the list states kept in members. A closed gate
 * drops the list subscriptions together with the rows they filled, so nothing stays loaded behind
 * it. Card signals carry a row number, which is looked up in the same member rows to open a sheet
 * or delete a draft.
 */
#include "features/operations/presentation/pages/purchases_page.h"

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
#include "features/operations/data/operations_repository.h"
#include "features/operations/domain/operations_search.h"
#include "features/operations/presentation/components/operations_card_list.h"
#include "features/operations/presentation/components/operations_page_kit.h"
#include "features/operations/presentation/components/operations_sheet.h"
#include "features/operations/presentation/components/operations_tab_pane.h"
#include "features/operations/presentation/components/purchasing_format.h"
#include "features/operations/presentation/controllers/operations_actions.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/controllers/purchase_search_lists.h"
#include "features/operations/presentation/pages/operation_draft_deletion.h"
#include "features/operations/presentation/pages/operations_list_page_frame.h"
#include "features/operations/presentation/pages/purchase_editor_sheet.h"
#include "features/operations/presentation/pages/purchase_entry_sheets.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// Used for the binding, for the shortcut list given to the frame and for the hint in the search
// field, so the hint names the shortcut that really focuses it.
constexpr const char* kSearchShortcut = "search.focus.page.purchases";

QString qtext(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

// The container may be null: the widgets are still built, but nothing is listened to and render()
// returns at once. The first render is called by hand so that the page does not wait for a
// provider to change.
PurchasesPage::PurchasesPage(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("purchasesPage"));
    build();
    if (container_) {
        watch();
    }
    render();
}

PurchasesPage::~PurchasesPage() = default;

void PurchasesPage::build() {
    const AppLocalizations& t = localizationsOf(this);
    // The frame has to exist before the buttons, the picker and the card signals, since they hang
    // on its header, search row and panes. The order of the tab titles must agree with the Tab
    // values given to pane().
    frame_ = new OperationsListPageFrame(
        this, container_,
        {.prefix = QStringLiteral("purchases"),
         .title = t.purchasesTitle(),
         .tabs = {t.purchasesOrders(), t.purchasesEntries(), t.purchasesReturns(), t.purchasesDrafts()},
         .search = &purchaseSearchProvider,
         .shortcuts = {"page.purchases",
                       "page:purchases",
                       100,
                       {{kSearchShortcut, [this] { focusSearchField(); }},
                        {"search.clear.current", [this] { clearSearch(); }},
                        {"search.clear.filters", [this] { clearFilters(); }}},
                       {kSearchShortcut, "search.clear.filters"}}});
    buildHeaderButtons();
    buildBranchPicker();
    connect(pane(ordersTab)->list(), &OperationsCardList::cardActivated, this,
            [this](int row) { openOrder(row); });
    connect(pane(entriesTab)->list(), &OperationsCardList::cardActivated, this,
            [this](int row) { openEntry(row); });
    connect(pane(returnsTab)->list(), &OperationsCardList::cardActivated, this,
            [this](int row) { openReturn(row); });
    // Drafts are connected for deletion alone; a press on a draft card opens nothing, which is why
    // renderDrafts() gives those cards no chevron.
    connect(pane(draftsTab)->list(), &OperationsCardList::deletePressed, this,
            [this](int row) { deleteDraft(row); });
}

void PurchasesPage::buildHeaderButtons() {
    const AppLocalizations& t = localizationsOf(this);
    QWidget* content = frame_->content();
    QHBoxLayout* header = frame_->header();
    refresh_ =
        new NelvoButton(t.commonRefresh(), NelvoButtonVariant::secondary, NelvoButtonSize::md, content);
    refresh_->setObjectName(QStringLiteral("purchasesRefresh"));
    refresh_->setIcon(nelvoIcon(NelvoIconName::refresh));
    refresh_->setOnPressed([this] {
        if (!container_) {
            return;
        }
        const std::shared_ptr<OperationsActions> actions = container_->read(operationsActionsProvider);
        startGuarded(this, actions->refreshPurchases(), {}, centralErrorHandler(container_),
                     "purchases refresh");
    });
    header->addWidget(refresh_);
    newOrder_ =
        new NelvoButton(t.purchasesNewOrder(), NelvoButtonVariant::secondary, NelvoButtonSize::md, content);
    newOrder_->setObjectName(QStringLiteral("purchasesNewOrder"));
    newOrder_->setIcon(nelvoIcon(NelvoIconName::add));
    newOrder_->setOnPressed([this] { startEditor(PurchaseMode::order); });
    header->addWidget(newOrder_);
    newEntry_ =
        new NelvoButton(t.purchasesNewEntry(), NelvoButtonVariant::primary, NelvoButtonSize::md, content);
    newEntry_->setObjectName(QStringLiteral("purchasesNewEntry"));
    newEntry_->setIcon(nelvoIcon(NelvoIconName::receipt));
    newEntry_->setOnPressed([this] { startEditor(PurchaseMode::entry); });
    header->addWidget(newEntry_);
}

void PurchasesPage::buildBranchPicker() {
    const AppLocalizations& t = localizationsOf(this);
    // The slot is parented to whatever widget holds the search field, so moving the field to
    // another parent moves the picker's parent as well.
    QWidget* searchCard = frame_->searchField()->parentWidget();
    branchSlot_ = new QWidget(searchCard);
    branchSlot_->setFixedWidth(240);
    auto* branchColumn = new QVBoxLayout(branchSlot_);
    branchColumn->setContentsMargins(0, 0, 0, 0);
    branchColumn->setSpacing(2);
    QLabel* branchLabel = NelvoText::label(t.purchasesBranchScope(), NelvoTextStyle::labelSmall, branchSlot_);
    NelvoText::setTone(branchLabel, NelvoTextTone::secondary);
    branchColumn->addWidget(branchLabel);
    branchPicker_ = new QComboBox(branchSlot_);
    branchPicker_->setObjectName(QStringLiteral("purchasesBranchPicker"));
    branchPicker_->setAccessibleName(t.purchasesBranchScope());
    branchColumn->addWidget(branchPicker_);
    // QComboBox sends activated for a user's choice and not for setCurrentIndex, so the refill in
    // renderBranches() never writes the filter back.
    connect(branchPicker_, &QComboBox::activated, this, [this](int index) {
        if (!container_) {
            return;
        }
        // The first item carries an empty id and stands for all branches; it is stored as nullopt.
        // The provider change then brings the page back to render() through watch().
        const QString id = branchPicker_->itemData(index).toString();
        container_->notifier(purchaseBranchFilterProvider)
            ->set(id.isEmpty() ? std::nullopt : std::optional(id.toStdString()));
    });
    // The slot has a small label above its picker, so it is aligned to the bottom to put the
    // picker level with the search field.
    frame_->searchRow()->addWidget(branchSlot_, 0, Qt::AlignBottom);
}

void PurchasesPage::watch() {
    // The new value is ignored because render() reads every provider afresh. That keeps one path
    // for all changes, whichever of them fired.
    const auto renderOnChange = [this](const auto&) { render(); };
    watching_.push_back(container_->listen(activeStoreIdProvider, this, renderOnChange));
    watching_.push_back(container_->listen(signedInSessionProvider, this, renderOnChange));
    watching_.push_back(container_->listen(purchaseSearchProvider, this, renderOnChange));
    watching_.push_back(container_->listen(purchaseBranchFilterProvider, this, renderOnChange));
    watching_.push_back(container_->listen(shortcutsPreferencesControllerProvider, this, renderOnChange));
}

// Starts listening to the five lists behind the tabs and the branch picker. Call it only once the
// gate is open, because listening is what makes the page ask for the records.
void PurchasesPage::watchLists() {
    // A list change calls render(), which comes back here. Without this check every render would
    // add another set of subscriptions.
    if (!listing_.empty()) {
        return;
    }
    const auto changed = [this] { render(); };
    listing_.push_back(
        listenIntoListState(*container_, purchaseOrderSearchListProvider, this, orders_, changed));
    listing_.push_back(
        listenIntoListState(*container_, purchaseEntrySearchListProvider, this, entries_, changed));
    listing_.push_back(
        listenIntoListState(*container_, purchaseReturnSearchListProvider, this, returns_, changed));
    listing_.push_back(listenIntoListState(*container_, operationDraftsProvider(OptionalKey()), this,
                                           draftsValue_, changed));
    listing_.push_back(listenIntoListState(*container_, branchOptionsProvider, this, branches_, changed));
}

// Undoes watchLists() and returns its states to their initial, unloaded form. It may run
// repeatedly while the gate stays shut, since a second pass finds everything empty already.
void PurchasesPage::releaseLists() {
    for (ProviderSubscription& listening : listing_) {
        listening.close();
    }
    // An empty vector is also the sign for watchLists() to subscribe again when the gate reopens.
    listing_.clear();
    orders_ = {};
    entries_ = {};
    returns_ = {};
    draftsValue_ = {};
    branches_ = {};
    drafts_.clear();
    keptDrafts_ = nullptr;
    // Must be reset along with keptDrafts_. A leftover address could equal that of a later list,
    // and renderDrafts() would then skip its rebuild.
    draftsSource_ = nullptr;
    // The frame keeps its own memory of the rows it has shown, so it has to be cleared together
    // with the rows dropped here.
    frame_->forgetShownRows();
}

int PurchasesPage::tab() const {
    return frame_->tab();
}

OperationsTabPane* PurchasesPage::pane(Tab tab) const {
    return frame_->pane(tab);
}

QLabel* PurchasesPage::gateText() const {
    return frame_->gateText();
}

NelvoInputFrame* PurchasesPage::searchField() const {
    return frame_->searchField();
}

bool PurchasesPage::gated() const {
    return frame_->gated();
}

// Decides whether an empty tab says "nothing found" or "nothing yet". A search of three spaces
// trims to nothing and does not count, nor does a branch filter holding an empty id.
bool PurchasesPage::filterActive() const {
    if (!container_) {
        return false;
    }
    const auto branch = container_->read(purchaseBranchFilterProvider);
    return !qtext(container_->read(purchaseSearchProvider)).trimmed().isEmpty() ||
           (branch && !branch->empty());
}

// The single redraw path, safe to call as often as providers change. The order matters: gate
// first, then subscriptions, then the search key on the lists, and the tabs last because they show
// what the search left.
void PurchasesPage::render() {
    if (!container_) {
        return;
    }
    const auto session = container_->read(signedInSessionProvider);
    if (!frame_->showGate(
            operationsPageGate(canViewPurchases(session), container_->read(activeStoreIdProvider)))) {
        // Nothing is read for a user who may not see it, or for no store.
        releaseLists();
        return;
    }
    watchLists();
    frame_->syncSearchField();
    // The lists hold the branch's records; the search picks among them in memory.
    const std::string key = operationsSearchKey(container_->read(purchaseSearchProvider));
    // The key is applied on every render, so rows that arrived since the last one are searched
    // too. Drafts are left out, as the search does not narrow them.
    orders_.search(key);
    entries_.search(key);
    returns_.search(key);
    renderHeader();
    renderBranches();
    renderTabs();
}

void PurchasesPage::renderHeader() {
    const AppLocalizations& t = localizationsOf(this);
    // Depends on the width of the window, not of the page, and so is worked out again on each
    // resize.
    labelled_ = operationsHeaderLabelled(window()->width());
    const bool manage = container_ && canManagePurchases(container_->read(signedInSessionProvider));
    setOperationsHeaderButtonLabelled(refresh_, t.commonRefresh(), labelled_);
    setOperationsHeaderButtonLabelled(newOrder_, t.purchasesNewOrder(), labelled_);
    setOperationsHeaderButtonLabelled(newEntry_, t.purchasesNewEntry(), labelled_);
    // New entry is always the primary button. With the labels gone, new order takes the primary
    // look as well; in a wide window it steps back to secondary.
    newOrder_->setVariant(labelled_ ? NelvoButtonVariant::secondary : NelvoButtonVariant::primary);
    // Visibility follows the session at each render, so buttons appear or vanish when the
    // signed-in user changes without rebuilding the header.
    newOrder_->setVisible(manage);
    newEntry_->setVisible(manage);
    frame_->searchField()->setHint(
        operationsSearchHint(t.purchasesSearch(), operationsShortcutText(container_, kSearchShortcut)));
}

void PurchasesPage::renderBranches() {
    const AppLocalizations& t = localizationsOf(this);
    // A plain pointer into the shared rows, valid here because branches_ holds them for the whole
    // method.
    const auto* options = branches_.rows.get();
    // While the branches are loading or have failed the picker is hidden, but a filter already set
    // stays in its provider.
    const bool shown = options && !branches_.error;
    branchSlot_->setVisible(shown);
    if (!shown) {
        return;
    }
    const auto filter = container_->read(purchaseBranchFilterProvider);
    // Clearing and refilling changes the current index several times; with signals blocked,
    // listeners see none of these passing states.
    branchPicker_->blockSignals(true);
    branchPicker_->clear();
    branchPicker_->addItem(t.purchasesAllBranches(), QString());
    // Index 0 is the all-branches item and stays selected when no option matches. The index is
    // taken right after adding: if the second branch is the filter, the count is then 3 and
    // selected becomes 2.
    int selected = 0;
    for (const BranchOption& option : *options) {
        branchPicker_->addItem(qtext(option.name), qtext(option.id));
        if (filter && *filter == option.id) {
            selected = branchPicker_->count() - 1;
        }
    }
    branchPicker_->setCurrentIndex(selected);
    branchPicker_->blockSignals(false);
}

// The empty states of the tabs, the filtered one whenever a filter is on, and the keys a pane's
// empty state and cards were made for.
struct PurchasesTabContext {
    // A reference, like the context itself meant for one renderTabs() call. Callbacks that live
    // longer copy what they need out of the context instead of capturing it.
    const AppLocalizations& t;
    bool manage = false;
    bool filtered = false;
    FormatContext format;
    NelvoEmptyStateAction order;
    NelvoEmptyStateAction entry;
    NelvoEmptyStateAction clear;
    QString emptyKey;
    QString cardsKey;

    // Returns a new widget on each call. An active filter wins over the tab's own texts and offers
    // clearing instead of creating, since records may exist outside the filter.
    NelvoEmptyState* empty(const QString& title, const QString& message, const NelvoEmptyStateAction& primary,
                           const NelvoEmptyStateAction& secondary) const {
        if (filtered) {
            return new NelvoEmptyState(nelvoIcon(NelvoIconName::search), t.purchasesEmptyFilteredTitle(),
                                       t.purchasesEmptyFilteredMessage(), clear);
        }
        // Users who may not manage purchases get default actions in place of the create buttons,
        // matching the hidden buttons in the header.
        return new NelvoEmptyState(nelvoIcon(NelvoIconName::inbox), title, message,
                                   manage ? primary : NelvoEmptyStateAction{},
                                   manage ? secondary : NelvoEmptyStateAction{});
    }
};

void PurchasesPage::renderTabs() {
    const AppLocalizations& t = localizationsOf(this);
    // The actions are stored in empty-state widgets and may be pressed later, so they hold a
    // QPointer and do nothing once the page is gone.
    QPointer<PurchasesPage> self(this);
    const auto startEditorOf = [self](PurchaseMode mode) {
        return [self, mode] {
            if (self) {
                self->startEditor(mode);
            }
        };
    };
    const bool manage = canManagePurchases(container_->read(signedInSessionProvider));
    const bool filtered = filterActive();
    // The keys hold what the widgets depend on besides their rows. An active filter for a
    // non-manager gives the empty key "10", and a change to "00" calls for a different empty
    // state. Cards depend on the manage right alone, through the delete button on drafts.
    const PurchasesTabContext context{
        .t = t,
        .manage = manage,
        .filtered = filtered,
        .format = purchasingFormat(this, container_),
        .order = {t.purchasesNewOrder(), startEditorOf(PurchaseMode::order), {}},
        .entry = {t.purchasesNewEntry(), startEditorOf(PurchaseMode::entry), {}},
        .clear = {t.purchasesClearFilters(),
                  [self] {
                      if (self) {
                          self->clearFilters();
                      }
                  },
                  {}},
        .emptyKey = QStringLiteral("%1%2").arg(filtered).arg(manage),
        .cardsKey = QString::number(manage),
    };
    renderOrders(context);
    renderEntries(context);
    renderReturns(context);
    renderDrafts(context);
    // Comes after the four panes have been given their content, so the visible tab reflects this
    // render.
    frame_->showCurrentTab();
}

void PurchasesPage::renderOrders(const PurchasesTabContext& context) {
    const FormatContext format = context.format;
    // Both callbacks capture by reference, context included, so they are valid only during this
    // call. The same holds for the other three tabs.
    frame_->place(
        ordersTab, orders_, context.emptyKey, context.cardsKey,
        [&](auto rows) {
            // The inner function outlives this render, as the list asks it for cards by row. It
            // therefore holds its own share of the rows and a copy of the format.
            pane(ordersTab)->list()->cards()->setSource(int(rows->size()), [rows, format](int row) {
                const PurchaseOrderRecord& order = (*rows)[std::size_t(row)];
                OperationsCard shown;
                shown.title = qtext(order.purchaseNumber);
                shown.lines << purchaseSubtitle({order.supplierName, order.branchName, order.status});
                shown.trailing = purchasingMoney(format, order.total);
                return shown;
            });
        },
        [&] {
            return context.empty(context.t.purchasesOrdersEmptyTitle(),
                                 context.t.purchasesOrdersEmptyMessage(), context.order, context.entry);
        });
}

void PurchasesPage::renderEntries(const PurchasesTabContext& context) {
    const FormatContext format = context.format;
    frame_->place(
        entriesTab, entries_, context.emptyKey, context.cardsKey,
        [&](auto rows) {
            pane(entriesTab)->list()->cards()->setSource(int(rows->size()), [rows, format](int row) {
                const PurchaseEntryRecord& entry = (*rows)[std::size_t(row)];
                OperationsCard shown;
                shown.title = qtext(entry.entryNumber);
                shown.lines << purchaseSubtitle({entry.supplierName, entry.branchName, entry.status});
                // An entry's total is in the currency it was bought in.
                shown.trailing = purchasingMoney(format, entry.grandTotal, entry.currencyCode);
                return shown;
            });
        },
        [&] {
            return context.empty(context.t.purchasesEntriesEmptyTitle(),
                                 context.t.purchasesEntriesEmptyMessage(), context.entry, context.order);
        });
}

void PurchasesPage::renderReturns(const PurchasesTabContext& context) {
    frame_->place(
        returnsTab, returns_, context.emptyKey, context.cardsKey,
        [&](auto rows) {
            // Copied out as a string because the card function below must not reach back into the
            // context.
            const QString linesWord = context.t.purchasesLines();
            pane(returnsTab)->list()->cards()->setSource(int(rows->size()), [rows, linesWord](int row) {
                const PurchaseReturnRecord& entry = (*rows)[std::size_t(row)];
                OperationsCard shown;
                shown.title = qtext(entry.returnNumber);
                shown.lines << purchaseSubtitle(
                    {entry.supplierName, entry.purchaseEntryNumber, entry.status});
                // Counts the lines of the return, not the units: two lines of ten pieces each show
                // a 2 before the word.
                shown.trailing =
                    QString::number(qulonglong(entry.lines.size())) + QLatin1Char(' ') + linesWord;
                return shown;
            });
        },
        [&] {
            // Empty actions even for managers, because this page has no button that starts a
            // return.
            return context.empty(context.t.purchasesReturnsEmptyTitle(),
                                 context.t.purchasesReturnsEmptyMessage(), {}, {});
        });
}

void PurchasesPage::renderDrafts(const PurchasesTabContext& context) {
    // The purchase drafts are picked out again only when the provider's list is a different
    // object. Otherwise keptDrafts_ stays the same pointer, and the frame is not handed a fresh
    // list on every render.
    if (draftsValue_.rows.get() != draftsSource_) {
        draftsSource_ = draftsValue_.rows.get();
        drafts_.clear();
        if (draftsValue_.rows) {
            for (const OperationDraftRecord& draft : *draftsValue_.rows) {
                // The provider is read without a narrowing key and can hold drafts of other
                // operations; just the two purchase types belong on this page.
                if (draft.type == kPurchaseOrderDraft || draft.type == kPurchaseEntryDraft) {
                    drafts_.push_back(draft);
                }
            }
        }
        // Null means not loaded, while an empty vector means loaded with no purchase drafts. The
        // copy keeps the order of drafts_, so a card's row number is also the right index in
        // deleteDraft().
        keptDrafts_ =
            draftsValue_.rows ? std::make_shared<const std::vector<OperationDraftRecord>>(drafts_) : nullptr;
    }
    OperationsListState<OperationDraftRecord> drafts;
    // Taken over on every render, outside the rebuild above, since an error can appear or clear
    // while the rows stay the same.
    drafts.error = draftsValue_.error;
    drafts.rows = keptDrafts_;
    const FormatContext format = context.format;
    const bool manage = context.manage;
    frame_->place(
        draftsTab, drafts, context.emptyKey, context.cardsKey,
        [&](std::shared_ptr<const std::vector<OperationDraftRecord>> rows) {
            pane(draftsTab)->list()->cards()->setSource(int(rows->size()), [rows, format, manage](int row) {
                const OperationDraftRecord& draft = (*rows)[std::size_t(row)];
                OperationsCard shown;
                shown.title = qtext(draft.title);
                shown.lines << qtext(draft.type) + QStringLiteral(" \u2022 ") +
                                   formatDateTime(format, draft.updatedAt);
                shown.deletable = manage;
                shown.chevron = false;
                return shown;
            });
        },
        [&] {
            // Drafts are not narrowed by the page's filters.
            const AppLocalizations& t = context.t;
            // Made directly and not through context.empty(), which would show the "nothing found"
            // text while a search or branch filter is on.
            return new NelvoEmptyState(nelvoIcon(NelvoIconName::inbox), t.purchasesDraftsEmptyTitle(),
                                       t.purchasesDraftsEmptyMessage(),
                                       manage ? context.order : NelvoEmptyStateAction{},
                                       manage ? context.entry : NelvoEmptyStateAction{});
        });
}

void PurchasesPage::setTab(int tab) {
    frame_->setTab(tab);
}

void PurchasesPage::clearSearch() {
    frame_->clearSearch();
}

// Resets both filters that filterActive() looks at; the tab stays as it is.
void PurchasesPage::clearFilters() {
    clearSearch();
    if (container_) {
        container_->notifier(purchaseBranchFilterProvider)->set(std::nullopt);
    }
}

void PurchasesPage::focusSearchField() {
    frame_->focusSearchField();
}

void PurchasesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the header depends on the width, so the tabs are not redrawn. Behind a closed gate it
    // is left alone until render() reaches it again.
    if (container_ && !gated()) {
        renderHeader();
    }
}

void PurchasesPage::openOrder(int row) {
    const auto* rows = orders_.rows.get();
    // The row comes from a signal and the rows may have been released or replaced by a shorter
    // list, so it is checked against what is held now. openEntry() and openReturn() do the same.
    if (!rows || row < 0 || row >= int(rows->size())) {
        return;
    }
    openOperationsSheet(this, new PurchaseOrderDetailSheet(container_, (*rows)[std::size_t(row)]));
}

void PurchasesPage::openEntry(int row) {
    const auto* rows = entries_.rows.get();
    if (!rows || row < 0 || row >= int(rows->size())) {
        return;
    }
    openOperationsSheet(this, new PurchaseEntryDetailSheet(container_, (*rows)[std::size_t(row)]));
}

void PurchasesPage::openReturn(int row) {
    const auto* rows = returns_.rows.get();
    if (!rows || row < 0 || row >= int(rows->size())) {
        return;
    }
    openOperationsSheet(this, new PurchaseReturnDetailSheet(container_, (*rows)[std::size_t(row)]));
}

void PurchasesPage::deleteDraft(int row) {
    // The right is checked again at the press, because the card with its delete button was made by
    // an earlier render. Indexes drafts_, the purchase drafts, and not the provider's full list.
    if (!container_ || row < 0 || row >= int(drafts_.size()) ||
        !canManagePurchases(container_->read(signedInSessionProvider))) {
        return;
    }
    confirmAndDeleteOperationDraft(this, container_, drafts_[std::size_t(row)].id, "purchase draft delete");
}

// Starts the coroutine without waiting for it. What it throws goes to the central error handler,
// so a failed setup is reported there and no sheet opens.
void PurchasesPage::startEditor(PurchaseMode mode) {
    QCoro::Task<void> opening = openPurchaseEditor(mode);
    startGuarded(this, std::move(opening), {}, centralErrorHandler(container_), "purchase editor");
}

// Loads the editor's setup for the active store, then opens the sheet. The page can be destroyed
// during the wait, so after the co_await its members are reached through self alone.
QCoro::Task<void> PurchasesPage::openPurchaseEditor(PurchaseMode mode) {
    // While one setup is loading, further presses on either create button end here, so a double
    // click opens one editor.
    if (!container_ || opening_) {
        co_return;
    }
    const auto storeId = container_->read(activeStoreIdProvider);
    if (!storeId || storeId->empty()) {
        co_return;
    }
    QPointer<PurchasesPage> self(this);
    // Copied into the coroutine because the sheet is built after the wait, when reading it through
    // this would need a living page.
    ProviderContainer* container = container_;
    opening_ = true;
    const PurchaseEditorController controller(container);
    PurchaseEditorSetup setup;
    std::exception_ptr failure;
    try {
        QCoro::Task<PurchaseEditorSetup> loading = controller.loadSetup(mode, *storeId);
        setup = co_await std::move(loading);
    } catch (...) {
        // Kept instead of thrown on at once, so that opening_ is reset first. Otherwise one failed
        // load would leave both create buttons without effect.
        failure = std::current_exception();
    }
    // Without the page there is no flag to reset and no parent for a sheet, so the coroutine ends,
    // dropping the setup or the failure.
    if (!self) {
        co_return;
    }
    self->opening_ = false;
    if (failure) {
        std::rethrow_exception(failure);
    }
    auto* sheet = new PurchaseEditorSheet(container, std::move(setup));
    // The callback holds its own copy of the controller, as this coroutine and its locals end
    // right after the sheet is opened.
    openOperationsSheet(self, sheet, [controller] { controller.invalidateAfterCreate(); });
}

namespace {

// Registers the page under its name with a factory. The widget is returned without a parent, so
// whoever calls the factory has to place it and take ownership.
const PageRegistration kPurchasesPage{"PurchasesPage", [](const PageContext& context) -> QWidget* {
                                          return new PurchasesPage(context.container);
                                      }};

}  // namespace

}  // namespace nelvo
