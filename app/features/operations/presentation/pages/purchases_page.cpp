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
#include "features/analytics/analytics.h"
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
#include "features/operations/presentation/pages/purchase_editor_sheet.h"
#include "features/operations/presentation/pages/purchase_entry_sheets.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace nelvo {
namespace {

constexpr const char* kSearchShortcut = "search.focus.page.purchases";

QString qtext(const std::string& value) {
    return QString::fromStdString(value);
}

QFrame* card(const QString& name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    frame->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
            .arg(name, QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name()));
    return frame;
}

}  // namespace

PurchasesPage::PurchasesPage(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container), searchShortcut_(new PageSearchShortcut(this)) {
    setObjectName(QStringLiteral("purchasesPage"));
    build();
    if (container_) {
        watch();
    }
    render();
}

PurchasesPage::~PurchasesPage() {
    debouncer_.cancel();
}

void PurchasesPage::build() {
    const AppLocalizations& t = localizationsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gate_ = new QStackedWidget(this);
    outer->addWidget(gate_);
    auto* scroll = new QScrollArea(gate_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    gate_->addWidget(scroll);
    gateText_ = operationsCentredText(gate_, QStringLiteral("purchasesGateText"));
    gate_->addWidget(gateText_);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    QLabel* title = NelvoText::label(t.purchasesTitle(), NelvoTextStyle::headlineSmall, content);
    title->setObjectName(QStringLiteral("purchasesTitle"));
    header->addWidget(title, 1);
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
    column->addLayout(header);

    QFrame* searchCard = card(QStringLiteral("purchasesSearchCard"), content);
    auto* searchRow = new QHBoxLayout(searchCard);
    searchRow->setContentsMargins(16, 12, 16, 12);
    search_ = new NelvoInputFrame(searchCard);
    search_->setObjectName(QStringLiteral("purchasesSearchField"));
    search_->setPrefixIcon(nelvoIcon(NelvoIconName::search));
    searchIndicator_ = new SearchFocusIndicator(search_, searchCard);
    connect(searchShortcut_, &PageSearchShortcut::highlightChanged, searchIndicator_,
            &SearchFocusIndicator::setHighlighted);
    connect(search_->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!container_) {
            return;
        }
        debouncer_.call([container = container_, value = text.toStdString()] {
            container->notifier(purchaseSearchProvider)->set(value);
        });
    });
    searchRow->addWidget(searchIndicator_, 1);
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
    connect(branchPicker_, &QComboBox::activated, this, [this](int index) {
        if (!container_) {
            return;
        }
        const QString id = branchPicker_->itemData(index).toString();
        container_->notifier(purchaseBranchFilterProvider)
            ->set(id.isEmpty() ? std::nullopt : std::optional(id.toStdString()));
    });
    searchRow->addWidget(branchSlot_, 0, Qt::AlignBottom);
    column->addWidget(searchCard);

    QFrame* tabsCard = card(QStringLiteral("purchasesTabsCard"), content);
    auto* tabsColumn = new QVBoxLayout(tabsCard);
    tabsColumn->setContentsMargins(12, 8, 12, 12);
    tabs_ = new QTabBar(tabsCard);
    tabs_->setObjectName(QStringLiteral("purchasesTabs"));
    tabs_->setExpanding(false);
    for (const QString& label :
         {t.purchasesOrders(), t.purchasesEntries(), t.purchasesReturns(), t.purchasesDrafts()}) {
        tabs_->addTab(label);
    }
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { setTab(index); });
    tabsColumn->addWidget(tabs_);
    tabBody_ = new QStackedWidget(tabsCard);
    tabBody_->setFixedHeight(720);
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        panes_[i] = new OperationsTabPane(tabBody_);
        panes_[i]->setObjectName(QStringLiteral("purchasesPane%1").arg(i));
        tabBody_->addWidget(panes_[i]);
    }
    connect(panes_[ordersTab]->list(), &OperationsCardList::cardActivated, this,
            [this](int row) { openOrder(row); });
    connect(panes_[entriesTab]->list(), &OperationsCardList::cardActivated, this,
            [this](int row) { openEntry(row); });
    connect(panes_[returnsTab]->list(), &OperationsCardList::cardActivated, this,
            [this](int row) { openReturn(row); });
    connect(panes_[draftsTab]->list(), &OperationsCardList::deletePressed, this,
            [this](int row) { deleteDraft(row); });
    tabsColumn->addWidget(tabBody_);
    column->addWidget(tabsCard);
    column->addStretch(1);
}

void PurchasesPage::watch() {
    const auto renderOnChange = [this](const auto&) { render(); };
    watching_.push_back(container_->listen(activeStoreIdProvider, this, renderOnChange));
    watching_.push_back(container_->listen(signedInSessionProvider, this, renderOnChange));
    watching_.push_back(container_->listen(purchaseSearchProvider, this, renderOnChange));
    watching_.push_back(container_->listen(purchaseBranchFilterProvider, this, renderOnChange));
    watching_.push_back(container_->listen(shortcutsPreferencesControllerProvider, this, renderOnChange));
}

void PurchasesPage::watchLists() {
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

void PurchasesPage::releaseLists() {
    for (ProviderSubscription& listening : listing_) {
        listening.close();
    }
    listing_.clear();
    orders_ = {};
    entries_ = {};
    returns_ = {};
    draftsValue_ = {};
    branches_ = {};
    drafts_.clear();
    keptDrafts_ = nullptr;
    draftsSource_ = nullptr;
    shownRows_ = {};
}

bool PurchasesPage::gated() const {
    return gate_->currentWidget() == gateText_;
}

bool PurchasesPage::filterActive() const {
    if (!container_) {
        return false;
    }
    const auto branch = container_->read(purchaseBranchFilterProvider);
    return !qtext(container_->read(purchaseSearchProvider)).trimmed().isEmpty() ||
           (branch && !branch->empty());
}

void PurchasesPage::render() {
    if (!container_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const auto session = container_->read(signedInSessionProvider);
    const OperationsPageGate gate =
        operationsPageGate(canViewPurchases(session), container_->read(activeStoreIdProvider));
    if (gate != OperationsPageGate::content) {
        gateText_->setText(operationsPageGateText(t, gate));
        gate_->setCurrentWidget(gateText_);
        delete scope_;
        scope_ = nullptr;
        // Nothing is read for a user who may not see it, or for no store.
        releaseLists();
        return;
    }
    gate_->setCurrentIndex(0);
    watchLists();
    if (!scope_) {
        scope_ = new ShortcutScope(container_,
                                   {"page.purchases",
                                    "page:purchases",
                                    100,
                                    {{kSearchShortcut, [this] { focusSearchField(); }},
                                     {"search.clear.current", [this] { clearSearch(); }},
                                     {"search.clear.filters", [this] { clearFilters(); }}},
                                    {kSearchShortcut, "search.clear.filters"}},
                                   this);
    }
    syncSearchField();
    // The lists hold the branch's records; the search picks among them in memory.
    const std::string key = operationsSearchKey(container_->read(purchaseSearchProvider));
    orders_.search(key);
    entries_.search(key);
    returns_.search(key);
    renderHeader();
    renderBranches();
    renderTabs();
}

void PurchasesPage::renderHeader() {
    const AppLocalizations& t = localizationsOf(this);
    labelled_ = operationsHeaderLabelled(window()->width());
    const bool manage = container_ && canManagePurchases(container_->read(signedInSessionProvider));
    setOperationsHeaderButtonLabelled(refresh_, t.commonRefresh(), labelled_);
    setOperationsHeaderButtonLabelled(newOrder_, t.purchasesNewOrder(), labelled_);
    setOperationsHeaderButtonLabelled(newEntry_, t.purchasesNewEntry(), labelled_);
    newOrder_->setVariant(labelled_ ? NelvoButtonVariant::secondary : NelvoButtonVariant::primary);
    newOrder_->setVisible(manage);
    newEntry_->setVisible(manage);
    search_->setHint(
        operationsSearchHint(t.purchasesSearch(), operationsShortcutText(container_, kSearchShortcut)));
}

void PurchasesPage::renderBranches() {
    const AppLocalizations& t = localizationsOf(this);
    const auto* options = branches_.rows.get();
    const bool shown = options && !branches_.error;
    branchSlot_->setVisible(shown);
    if (!shown) {
        return;
    }
    const auto filter = container_->read(purchaseBranchFilterProvider);
    branchPicker_->blockSignals(true);
    branchPicker_->clear();
    branchPicker_->addItem(t.purchasesAllBranches(), QString());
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

void PurchasesPage::renderTabs() {
    const AppLocalizations& t = localizationsOf(this);
    const bool manage = canManagePurchases(container_->read(signedInSessionProvider));
    const bool filtered = filterActive();
    const FormatContext format = purchasingFormat(this, container_);
    QPointer<PurchasesPage> self(this);
    const auto newOrder = [self] {
        if (self) {
            self->startEditor(PurchaseMode::order);
        }
    };
    const auto newEntry = [self] {
        if (self) {
            self->startEditor(PurchaseMode::entry);
        }
    };
    const auto clear = [self] {
        if (self) {
            self->clearFilters();
        }
    };
    // The empty state of a tab: the filtered one whenever a filter is on.
    const auto emptyState = [&](const QString& title, const QString& message, NelvoEmptyStateAction primary,
                                NelvoEmptyStateAction secondary) {
        if (filtered) {
            return new NelvoEmptyState(nelvoIcon(NelvoIconName::search), t.purchasesEmptyFilteredTitle(),
                                       t.purchasesEmptyFilteredMessage(),
                                       {t.purchasesClearFilters(), clear, {}});
        }
        return new NelvoEmptyState(nelvoIcon(NelvoIconName::inbox), title, message,
                                   manage ? primary : NelvoEmptyStateAction{},
                                   manage ? secondary : NelvoEmptyStateAction{});
    };
    const NelvoEmptyStateAction orderAction{t.purchasesNewOrder(), newOrder, {}};
    const NelvoEmptyStateAction entryAction{t.purchasesNewEntry(), newEntry, {}};

    // Each pane's state, from its provider; cards are made again only from new rows.
    const auto place = [&](Tab tab, const auto& list, auto fill, auto empty) {
        OperationsTabPane* pane = panes_[std::size_t(tab)];
        if (list.failed()) {
            pane->showError(NelvoErrorText::of(this, list.error));
            return;
        }
        if (list.loading()) {
            pane->showLoading();
            return;
        }
        if (list.rows->empty()) {
            if (pane->state() != OperationsTabPane::State::empty ||
                pane->property("filtered").toBool() != filtered ||
                pane->property("manage").toBool() != manage) {
                pane->setProperty("filtered", filtered);
                pane->setProperty("manage", manage);
                pane->showEmpty(empty());
            }
            return;
        }
        if (shownRows_[std::size_t(tab)] != list.rows.get() || pane->property("manage").toBool() != manage) {
            shownRows_[std::size_t(tab)] = list.rows.get();
            pane->setProperty("manage", manage);
            fill(list.rows);
        }
        pane->showList();
    };

    place(
        ordersTab, orders_,
        [&](auto rows) {
            panes_[ordersTab]->list()->cards()->setSource(int(rows->size()), [rows, format](int row) {
                const PurchaseOrderRecord& order = (*rows)[std::size_t(row)];
                OperationsCard shown;
                shown.title = qtext(order.purchaseNumber);
                shown.lines << purchaseSubtitle({order.supplierName, order.branchName, order.status});
                shown.trailing = purchasingMoney(format, order.total);
                return shown;
            });
        },
        [&] {
            return emptyState(t.purchasesOrdersEmptyTitle(), t.purchasesOrdersEmptyMessage(), orderAction,
                              entryAction);
        });
    place(
        entriesTab, entries_,
        [&](auto rows) {
            panes_[entriesTab]->list()->cards()->setSource(int(rows->size()), [rows, format](int row) {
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
            return emptyState(t.purchasesEntriesEmptyTitle(), t.purchasesEntriesEmptyMessage(), entryAction,
                              orderAction);
        });
    place(
        returnsTab, returns_,
        [&](auto rows) {
            const QString linesWord = t.purchasesLines();
            panes_[returnsTab]->list()->cards()->setSource(int(rows->size()), [rows, linesWord](int row) {
                const PurchaseReturnRecord& entry = (*rows)[std::size_t(row)];
                OperationsCard shown;
                shown.title = qtext(entry.returnNumber);
                shown.lines << purchaseSubtitle(
                    {entry.supplierName, entry.purchaseEntryNumber, entry.status});
                shown.trailing =
                    QString::number(qulonglong(entry.lines.size())) + QLatin1Char(' ') + linesWord;
                return shown;
            });
        },
        [&] { return emptyState(t.purchasesReturnsEmptyTitle(), t.purchasesReturnsEmptyMessage(), {}, {}); });

    if (draftsValue_.rows.get() != draftsSource_) {
        draftsSource_ = draftsValue_.rows.get();
        drafts_.clear();
        if (draftsValue_.rows) {
            for (const OperationDraftRecord& draft : *draftsValue_.rows) {
                if (draft.type == kPurchaseOrderDraft || draft.type == kPurchaseEntryDraft) {
                    drafts_.push_back(draft);
                }
            }
        }
        keptDrafts_ =
            draftsValue_.rows ? std::make_shared<const std::vector<OperationDraftRecord>>(drafts_) : nullptr;
    }
    OperationsListState<OperationDraftRecord> drafts;
    drafts.error = draftsValue_.error;
    drafts.rows = keptDrafts_;
    place(
        draftsTab, drafts,
        [&](std::shared_ptr<const std::vector<OperationDraftRecord>> rows) {
            panes_[draftsTab]->list()->cards()->setSource(int(rows->size()), [rows, format, manage](int row) {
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
            return new NelvoEmptyState(nelvoIcon(NelvoIconName::inbox), t.purchasesDraftsEmptyTitle(),
                                       t.purchasesDraftsEmptyMessage(),
                                       manage ? orderAction : NelvoEmptyStateAction{},
                                       manage ? entryAction : NelvoEmptyStateAction{});
        });
    tabs_->blockSignals(true);
    tabs_->setCurrentIndex(tab_);
    tabs_->blockSignals(false);
    tabBody_->setCurrentIndex(tab_);
}

void PurchasesPage::setTab(int tab) {
    if (tab < ordersTab || tab > draftsTab) {
        return;
    }
    tab_ = tab;
    tabs_->blockSignals(true);
    tabs_->setCurrentIndex(tab_);
    tabs_->blockSignals(false);
    tabBody_->setCurrentIndex(tab_);
}

void PurchasesPage::syncSearchField() {
    const QString value = qtext(container_->read(purchaseSearchProvider));
    if (debouncer_.isPending() || search_->editor()->text() == value) {
        return;
    }
    search_->editor()->setText(value);
    search_->editor()->setCursorPosition(int(value.size()));
}

void PurchasesPage::clearSearch() {
    debouncer_.cancel();
    search_->editor()->clear();
    if (container_) {
        container_->notifier(purchaseSearchProvider)->set(std::string());
    }
}

void PurchasesPage::clearFilters() {
    clearSearch();
    if (container_) {
        container_->notifier(purchaseBranchFilterProvider)->set(std::nullopt);
    }
}

void PurchasesPage::focusSearchField() {
    searchShortcut_->focusSearchFieldFromShortcut(search_->editor());
}

void PurchasesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (container_ && !gated()) {
        renderHeader();
    }
}

void PurchasesPage::openOrder(int row) {
    const auto* rows = orders_.rows.get();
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
    if (!container_ || row < 0 || row >= int(drafts_.size()) ||
        !canManagePurchases(container_->read(signedInSessionProvider))) {
        return;
    }
    const std::string id = drafts_[std::size_t(row)].id;
    QPointer<PurchasesPage> self(this);
    ProviderContainer* container = container_;
    confirmDraftDeletion(this, [self, container, id] {
        if (!self || container->isDisposed()) {
            return;
        }
        const std::shared_ptr<OperationsRepository> repository =
            container->read(operationsRepositoryProvider);
        startGuarded(
            self, repository->deleteDraft(id),
            [container] {
                if (!container->isDisposed()) {
                    container->invalidate(operationDraftsProvider);
                }
            },
            centralErrorHandler(container), "purchase draft delete");
    });
}

void PurchasesPage::startEditor(PurchaseMode mode) {
    QCoro::Task<void> opening = openPurchaseEditor(mode);
    startGuarded(this, std::move(opening), {}, centralErrorHandler(container_), "purchase editor");
}

QCoro::Task<void> PurchasesPage::openPurchaseEditor(PurchaseMode mode) {
    if (!container_ || opening_) {
        co_return;
    }
    const auto storeId = container_->read(activeStoreIdProvider);
    if (!storeId || storeId->empty()) {
        co_return;
    }
    QPointer<PurchasesPage> self(this);
    ProviderContainer* container = container_;
    opening_ = true;
    // Started now so the rates have arrived by the time a currency is typed.
    container->read(exchangeRatesProvider);
    PurchaseEditorSetup setup;
    setup.mode = mode;
    setup.storeId = *storeId;
    const auto filter = container->read(purchaseBranchFilterProvider);
    setup.initialBranchId = filter && !filter->empty() ? filter : container->read(activeBranchIdProvider);
    std::exception_ptr failure;
    try {
        const std::shared_ptr<OperationsRepository> repository =
            container->read(operationsRepositoryProvider);
        // Every active supplier, whatever the suppliers page is filtered by.
        QCoro::Task<std::vector<SupplierRecord>> suppliers = repository->suppliers(false, std::string());
        setup.suppliers = co_await std::move(suppliers);
        QCoro::Task<std::vector<BranchOption>> branches = container->future(branchOptionsProvider);
        setup.branches = co_await std::move(branches);
        const std::shared_ptr<PosRepository> pos = container->read(posRepositoryProvider);
        QCoro::Task<std::shared_ptr<const ProductSearchIndex>> products = pos->productSearchIndex(*storeId);
        setup.products = co_await std::move(products);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    self->opening_ = false;
    if (failure) {
        std::rethrow_exception(failure);
    }
    auto* sheet = new PurchaseEditorSheet(container, std::move(setup));
    openOperationsSheet(self, sheet, [container] {
        if (container->isDisposed()) {
            return;
        }
        container->invalidate(purchaseOrdersProvider);
        container->invalidate(purchaseEntriesProvider);
        container->invalidate(purchaseOrderSearchListProvider);
        container->invalidate(purchaseEntrySearchListProvider);
        container->invalidate(purchaseOrdersIndexProvider);
        container->invalidate(operationDraftsProvider);
    });
}

namespace {

const PageRegistration kPurchasesPage{"PurchasesPage", [](const PageContext& context) -> QWidget* {
                                          return new PurchasesPage(context.container);
                                      }};

}  // namespace

}  // namespace nelvo
