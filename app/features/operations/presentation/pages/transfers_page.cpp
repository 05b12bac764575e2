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
#include "features/operations/data/operations_repository.h"
#include "features/operations/domain/transfer_forms.h"
#include "features/operations/presentation/components/operations_card_list.h"
#include "features/operations/presentation/components/operations_page_kit.h"
#include "features/operations/presentation/components/operations_sheet.h"
#include "features/operations/presentation/components/operations_tab_pane.h"
#include "features/operations/presentation/components/purchasing_format.h"
#include "features/operations/presentation/controllers/operations_actions.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/controllers/purchasing_invalidation.h"
#include "features/operations/presentation/pages/transfer_editor_sheet.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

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

constexpr const char* kSearchShortcut = "search.focus.page.transfers";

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

QString documentTypeText(const AppLocalizations& t, const std::string& type) {
    const std::optional<std::string> plain = plainDocumentTypeLabel(type);
    return plain ? qtext(*plain) : t.operationsTransfersStockTransferNote();
}

}  // namespace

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
        case TransferStatusTone::waiting:
            break;
    }
    return operationsToneColor(OperationsTone::amber);
}

TransfersPage::TransfersPage(ProviderContainer* container, QWidget* parent)
    : QWidget(parent), container_(container), searchShortcut_(new PageSearchShortcut(this)) {
    setObjectName(QStringLiteral("transfersPage"));
    build();
    if (container_) {
        watch();
    }
    render();
}

TransfersPage::~TransfersPage() {
    debouncer_.cancel();
}

void TransfersPage::build() {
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
    gateText_ = operationsCentredText(gate_, QStringLiteral("transfersGateText"));
    gate_->addWidget(gateText_);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    QLabel* title = NelvoText::label(t.transfersTitle(), NelvoTextStyle::headlineSmall, content);
    title->setObjectName(QStringLiteral("transfersTitle"));
    QFont bold = title->font();
    bold.setWeight(QFont::Bold);
    title->setFont(bold);
    header->addWidget(title, 1);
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
    header->addWidget(refresh_);
    newTransfer_ =
        new NelvoButton(t.transfersNew(), NelvoButtonVariant::primary, NelvoButtonSize::md, content);
    newTransfer_->setObjectName(QStringLiteral("transfersNew"));
    newTransfer_->setIcon(nelvoIcon(NelvoIconName::add));
    newTransfer_->setOnPressed([this] {
        startGuarded(this, openTransferEditor(), {}, centralErrorHandler(container_), "transfer editor");
    });
    header->addWidget(newTransfer_);
    column->addLayout(header);

    QFrame* searchCard = card(QStringLiteral("transfersSearchCard"), content);
    auto* searchRow = new QHBoxLayout(searchCard);
    searchRow->setContentsMargins(16, 12, 16, 12);
    search_ = new NelvoInputFrame(searchCard);
    search_->setObjectName(QStringLiteral("transfersSearchField"));
    search_->setPrefixIcon(nelvoIcon(NelvoIconName::search));
    searchIndicator_ = new SearchFocusIndicator(search_, searchCard);
    connect(searchShortcut_, &PageSearchShortcut::highlightChanged, searchIndicator_,
            &SearchFocusIndicator::setHighlighted);
    connect(search_->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!container_) {
            return;
        }
        debouncer_.call([container = container_, value = text.toStdString()] {
            container->notifier(transferSearchProvider)->set(value);
        });
    });
    searchRow->addWidget(searchIndicator_, 1);
    column->addWidget(searchCard);

    QFrame* tabsCard = card(QStringLiteral("transfersTabsCard"), content);
    auto* tabsColumn = new QVBoxLayout(tabsCard);
    tabsColumn->setContentsMargins(12, 8, 12, 12);
    tabs_ = new QTabBar(tabsCard);
    tabs_->setObjectName(QStringLiteral("transfersTabs"));
    tabs_->setExpanding(false);
    tabs_->addTab(t.navTransfers());
    tabs_->addTab(t.transfersDrafts());
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { setTab(index); });
    tabsColumn->addWidget(tabs_);
    tabBody_ = new QStackedWidget(tabsCard);
    tabBody_->setFixedHeight(720);
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        panes_[i] = new OperationsTabPane(tabBody_);
        panes_[i]->setObjectName(QStringLiteral("transfersPane%1").arg(i));
        tabBody_->addWidget(panes_[i]);
    }
    connect(panes_[transfersTab]->list(), &OperationsCardList::actionPressed, this,
            [this](int row) { runCardAction(row); });
    connect(panes_[draftsTab]->list(), &OperationsCardList::deletePressed, this,
            [this](int row) { deleteDraft(row); });
    tabsColumn->addWidget(tabBody_);
    column->addWidget(tabsCard);
    column->addStretch(1);
}

void TransfersPage::watch() {
    const auto renderOnChange = [this](const auto&) { render(); };
    watching_.push_back(container_->listen(activeStoreIdProvider, this, renderOnChange));
    watching_.push_back(container_->listen(activeBranchIdProvider, this, renderOnChange));
    watching_.push_back(container_->listen(signedInSessionProvider, this, renderOnChange));
    watching_.push_back(container_->listen(transferSearchProvider, this, renderOnChange));
    watching_.push_back(container_->listen(shortcutsPreferencesControllerProvider, this, renderOnChange));
}

void TransfersPage::watchLists() {
    if (!listing_.empty()) {
        return;
    }
    const auto changed = [this] { render(); };
    listing_.push_back(listenIntoListState(*container_, transfersProvider, this, transfers_, changed));
    listing_.push_back(listenIntoListState(*container_,
                                           operationDraftsProvider(OptionalKey(std::string(kTransferDraft))),
                                           this, drafts_, changed));
}

void TransfersPage::releaseLists() {
    for (ProviderSubscription& listening : listing_) {
        listening.close();
    }
    listing_.clear();
    transfers_ = {};
    drafts_ = {};
    shownRows_ = {};
}

bool TransfersPage::gated() const {
    return gate_->currentWidget() == gateText_;
}

void TransfersPage::render() {
    if (!container_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const OperationsPageGate gate = operationsPageGate(
        canViewTransfers(container_->read(signedInSessionProvider)), container_->read(activeStoreIdProvider));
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
                                   {"page.transfers",
                                    "page:transfers",
                                    100,
                                    {{kSearchShortcut, [this] { focusSearchField(); }},
                                     {"search.clear.current", [this] { clearSearch(); }}},
                                    {kSearchShortcut, "search.clear.current"}},
                                   this);
    }
    syncSearchField();
    renderHeader();
    renderTabs();
}

void TransfersPage::renderHeader() {
    const AppLocalizations& t = localizationsOf(this);
    labelled_ = operationsHeaderLabelled(window()->width());
    setOperationsHeaderButtonLabelled(refresh_, t.commonRefresh(), labelled_);
    setOperationsHeaderButtonLabelled(newTransfer_, t.transfersNew(), labelled_);
    if (!labelled_) {
        newTransfer_->setToolTip(QString());
    }
    newTransfer_->setVisible(container_ && canManageTransfers(container_->read(signedInSessionProvider)));
    search_->setHint(
        operationsSearchHint(t.transfersSearch(), operationsShortcutText(container_, kSearchShortcut)));
}

void TransfersPage::renderTabs() {
    const AppLocalizations& t = localizationsOf(this);
    const bool manage = canManageTransfers(container_->read(signedInSessionProvider));
    const auto storeId = container_->read(activeStoreIdProvider);
    const bool store = storeId && !storeId->empty();
    const bool searching = !qtext(container_->read(transferSearchProvider)).trimmed().isEmpty();
    const FormatContext format = purchasingFormat(this, container_);
    QPointer<TransfersPage> self(this);
    const NelvoEmptyStateAction create{t.transfersNew(),
                                       [self] {
                                           if (self) {
                                               startGuarded(self, self->openTransferEditor(), {},
                                                            centralErrorHandler(self->container_),
                                                            "transfer editor");
                                           }
                                       },
                                       {}};

    OperationsTabPane* list = panes_[transfersTab];
    if (transfers_.failed()) {
        list->showError(NelvoErrorText::of(this, transfers_.error));
    } else if (transfers_.loading()) {
        list->showLoading();
    } else if (transfers_.rows->empty()) {
        const QString key = QStringLiteral("%1%2").arg(searching).arg(manage);
        if (list->state() != OperationsTabPane::State::empty ||
            list->property("emptyKey").toString() != key) {
            list->setProperty("emptyKey", key);
            list->showEmpty(searching
                                ? new NelvoEmptyState(nelvoIcon(NelvoIconName::search),
                                                      t.transfersEmptyFilteredTitle(),
                                                      t.transfersEmptyFilteredMessage(),
                                                      {t.transfersClearSearch(),
                                                       [self] {
                                                           if (self) {
                                                               self->clearSearch();
                                                           }
                                                       },
                                                       {}})
                                : new NelvoEmptyState(nelvoIcon(NelvoIconName::inbox),
                                                      t.transfersEmptyTitle(), t.transfersEmptyMessage(),
                                                      manage ? create : NelvoEmptyStateAction{}));
        }
    } else {
        const QString key = QStringLiteral("%1%2").arg(manage).arg(store);
        if (shownRows_[transfersTab] != transfers_.rows.get() ||
            list->property("cardsKey").toString() != key) {
            shownRows_[transfersTab] = transfers_.rows.get();
            list->setProperty("cardsKey", key);
            const auto rows = transfers_.rows;
            const QString linesWord = t.purchasesLines();
            const QString dispatchText = t.transfersDispatch();
            const QString receiveText = t.transfersReceive();
            const QString documentNumber = t.docNumber();
            const AppLocalizations* texts = &t;
            const auto statusText = [texts](const std::string& status) {
                return transferStatusText(*texts, status);
            };
            const bool actions = manage && store;
            list->list()->cards()->setSource(int(rows->size()), [rows, self, format, linesWord, dispatchText,
                                                                 receiveText, documentNumber, actions,
                                                                 statusText, texts](int row) {
                const StockTransferRecord& transfer = (*rows)[std::size_t(row)];
                OperationsCard shown;
                shown.title = qtext(transfer.transferNumber);
                shown.pillText = statusText(transfer.status);
                shown.pillColor = transferStatusColor(transfer.status);
                shown.lines << qtext(transfer.fromBranchName.value_or(transfer.fromBranchId)) +
                                   QStringLiteral(" -> ") +
                                   qtext(transfer.toBranchName.value_or(transfer.toBranchId));
                shown.lines << QString::number(qulonglong(transfer.lines.size())) + QLatin1Char(' ') +
                                   linesWord;
                if (transfer.document) {
                    const StockTransferDocumentRecord& document = *transfer.document;
                    shown.lines << QStringLiteral("%1 \u2022 %2: %3 (%4)")
                                       .arg(documentTypeText(*texts, document.documentType), documentNumber,
                                            qtext(document.documentNumber), statusText(document.status));
                }
                if (transfer.requestedAt) {
                    shown.lines << formatDateTime(format, transfer.requestedAt);
                }
                if (actions) {
                    if (transferCanDispatch(transfer.status)) {
                        shown.actionText = dispatchText;
                    } else if (transferCanReceive(transfer.status)) {
                        shown.actionText = receiveText;
                    }
                    shown.actionBusy = self && self->isBusy(transfer.id);
                }
                shown.chevron = false;
                return shown;
            });
        }
        list->showList();
    }

    OperationsTabPane* drafts = panes_[draftsTab];
    if (drafts_.failed()) {
        drafts->showError(NelvoErrorText::of(this, drafts_.error));
    } else if (drafts_.loading()) {
        drafts->showLoading();
    } else if (drafts_.rows->empty()) {
        const QString key = QString::number(manage);
        if (drafts->state() != OperationsTabPane::State::empty ||
            drafts->property("emptyKey").toString() != key) {
            drafts->setProperty("emptyKey", key);
            drafts->showEmpty(new NelvoEmptyState(nelvoIcon(NelvoIconName::inbox), t.transfersNoDraftsYet(),
                                                  t.transfersDraftsEmptyMessage(),
                                                  manage ? create : NelvoEmptyStateAction{}));
        }
    } else {
        const QString key = QString::number(manage);
        if (shownRows_[draftsTab] != drafts_.rows.get() || drafts->property("cardsKey").toString() != key) {
            shownRows_[draftsTab] = drafts_.rows.get();
            drafts->setProperty("cardsKey", key);
            const auto rows = drafts_.rows;
            drafts->list()->cards()->setSource(int(rows->size()), [rows, manage](int row) {
                const OperationDraftRecord& draft = (*rows)[std::size_t(row)];
                OperationsCard shown;
                shown.title = qtext(draft.title);
                shown.lines << qtext(draft.status);
                shown.deletable = manage;
                shown.chevron = false;
                return shown;
            });
        }
        drafts->showList();
    }
    tabs_->blockSignals(true);
    tabs_->setCurrentIndex(tab_);
    tabs_->blockSignals(false);
    tabBody_->setCurrentIndex(tab_);
}

void TransfersPage::setTab(int tab) {
    if (tab < transfersTab || tab > draftsTab) {
        return;
    }
    tab_ = tab;
    tabs_->blockSignals(true);
    tabs_->setCurrentIndex(tab_);
    tabs_->blockSignals(false);
    tabBody_->setCurrentIndex(tab_);
}

void TransfersPage::syncSearchField() {
    const QString value = qtext(container_->read(transferSearchProvider));
    if (debouncer_.isPending() || search_->editor()->text() == value) {
        return;
    }
    search_->editor()->setText(value);
    search_->editor()->setCursorPosition(int(value.size()));
}

void TransfersPage::clearSearch() {
    debouncer_.cancel();
    search_->editor()->clear();
    if (container_) {
        container_->notifier(transferSearchProvider)->set(std::string());
    }
}

void TransfersPage::focusSearchField() {
    searchShortcut_->focusSearchFieldFromShortcut(search_->editor());
}

void TransfersPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (container_ && !gated()) {
        renderHeader();
    }
}

void TransfersPage::runCardAction(int row) {
    if (!container_ || !transfers_.rows || row < 0 || row >= int(transfers_.rows->size()) ||
        !canManageTransfers(container_->read(signedInSessionProvider))) {
        return;
    }
    const StockTransferRecord transfer = (*transfers_.rows)[std::size_t(row)];
    if (isBusy(transfer.id)) {
        return;
    }
    const bool dispatch = transferCanDispatch(transfer.status);
    if (!dispatch && !transferCanReceive(transfer.status)) {
        return;
    }
    QCoro::Task<void> moving = moveTransfer(transfer, dispatch);
    startGuarded(this, std::move(moving), {}, centralErrorHandler(container_),
                 dispatch ? "transfer dispatch" : "transfer receipt");
}

QCoro::Task<void> TransfersPage::moveTransfer(StockTransferRecord transfer, bool dispatch) {
    const auto storeId = container_->read(activeStoreIdProvider);
    if (!storeId || storeId->empty()) {
        co_return;
    }
    QPointer<TransfersPage> self(this);
    ProviderContainer* container = container_;
    busy_.insert(transfer.id);
    panes_[transfersTab]->list()->cards()->refreshCards();
    const std::shared_ptr<OperationsRepository> repository = container->read(operationsRepositoryProvider);
    std::exception_ptr failure;
    try {
        // The stock that moved is the source branch's on dispatch and the destination's on receipt.
        if (dispatch) {
            QCoro::Task<StockTransferRecord> sending =
                repository->dispatchTransfer(transfer.fromBranchId, dispatchTransferBody(transfer), *storeId,
                                             transfer.id, OperationsRepository::FollowUpFailure::log);
            co_await std::move(sending);
        } else {
            QCoro::Task<StockTransferRecord> receiving =
                repository->receiveTransfer(transfer.toBranchId, receiveTransferBody(transfer), *storeId,
                                            transfer.id, OperationsRepository::FollowUpFailure::log);
            co_await std::move(receiving);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        invalidateAfterTransferMove(*container, transfer);
    }
    if (self) {
        self->busy_.erase(transfer.id);
        self->panes_[transfersTab]->list()->cards()->refreshCards();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void TransfersPage::deleteDraft(int row) {
    if (!container_ || !drafts_.rows || row < 0 || row >= int(drafts_.rows->size()) ||
        !canManageTransfers(container_->read(signedInSessionProvider))) {
        return;
    }
    const std::string id = (*drafts_.rows)[std::size_t(row)].id;
    QPointer<TransfersPage> self(this);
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
            centralErrorHandler(container), "transfer draft delete");
    });
}

QCoro::Task<void> TransfersPage::openTransferEditor() {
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
    std::vector<BranchOption> branches;
    std::shared_ptr<const ProductSearchIndex> products;
    std::exception_ptr failure;
    try {
        QCoro::Task<std::vector<BranchOption>> reading = container->future(branchOptionsProvider);
        branches = co_await std::move(reading);
        const std::shared_ptr<PosRepository> pos = container->read(posRepositoryProvider);
        QCoro::Task<std::shared_ptr<const ProductSearchIndex>> indexing = pos->productSearchIndex(*storeId);
        products = co_await std::move(indexing);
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
    auto* sheet = new TransferEditorSheet(container, *storeId, std::move(branches), std::move(products));
    openOperationsSheet(self, sheet, [container] {
        if (!container->isDisposed()) {
            container->invalidate(transfersProvider);
            container->invalidate(operationDraftsProvider);
        }
    });
}

namespace {

const PageRegistration kTransfersPage{"TransfersPage", [](const PageContext& context) -> QWidget* {
                                          return new TransfersPage(context.container);
                                      }};

}  // namespace

}  // namespace nelvo
