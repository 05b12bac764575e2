#include "features/customers/presentation/pages/customers_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/errors/nelvo_error_text.h"
#include "core/root/page_registry.h"
#include "core/router/router.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/customers/presentation/controllers/customer_page_providers.h"
#include "features/customers/presentation/controllers/customer_save_action.h"
#include "features/customers/presentation/widgets/customer_details_sheet.h"
#include "features/customers/presentation/widgets/customer_editor_sheet.h"
#include "features/customers/presentation/widgets/customer_list_view.h"
#include "features/customers/presentation/widgets/customers_skeleton.h"
#include "features/customers/presentation/widgets/customers_ui_kit.h"
#include "features/operations/presentation/components/operations_page_kit.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_data_actions.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

constexpr const char* kSearchShortcut = "search.focus.page.customers";
constexpr const char* kNewShortcut = "customers.new";

bool hasStore(const std::optional<std::string>& storeId) {
    return storeId && !storeId->empty();
}

QFrame* surfaceCard(QWidget* parent, const QString& name) {
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    card->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
            .arg(name, QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name()));
    return card;
}

}  // namespace

CustomersPage::CustomersPage(ProviderContainer* container, Router* router, QWidget* parent)
    : QWidget(parent), container_(container), router_(router), searchShortcut_(new PageSearchShortcut(this)) {
    setObjectName(QStringLiteral("customersPage"));
    build();
    if (!container_) {
        return;
    }
    watching_.push_back(container_->listen(activeStoreIdProvider, this, [this](const auto&) { render(); }));
    watching_.push_back(container_->listen(signedInSessionProvider, this, [this](const auto&) { render(); }));
    watching_.push_back(container_->listen(customerQueryProvider, this, [this](const auto&) {
        select();
        render();
    }));
    watching_.push_back(container_->listen(shortcutsPreferencesControllerProvider, this,
                                           [this](const auto&) { renderHeader(); }));
    render();
    // The directory is watched once the first frame is up, so the page shows at once.
    QTimer::singleShot(0, this, [this] { becomeReady(); });
}

CustomersPage::~CustomersPage() {
    if (search_ && search_->editor()->hasFocus()) {
        search_->editor()->clearFocus();
    }
}

void CustomersPage::build() {
    const AppLocalizations& t = localizationsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gate_ = new QStackedWidget(this);
    outer->addWidget(gate_);
    auto* content = new QWidget(gate_);
    gate_->addWidget(content);
    noStoreText_ = operationsCentredText(gate_, QStringLiteral("customersNoStore"));
    noStoreText_->setText(t.errorNoStoreContext());
    gate_->addWidget(noStoreText_);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 0, 16, 0);
    header->setSpacing(8);
    QLabel* title = NelvoText::label(t.navCustomers(), NelvoTextStyle::headlineSmall, content);
    title->setObjectName(QStringLiteral("customersTitle"));
    header->addWidget(title, 1);
    debtButton_ = new NelvoButton(t.customersDebt(), NelvoButtonVariant::secondary, NelvoButtonSize::sm);
    debtButton_->setObjectName(QStringLiteral("customersDebtButton"));
    debtButton_->setIcon(nelvoIcon(NelvoIconName::receipt));
    debtButton_->setOnPressed([this] {
        if (router_) {
            router_->go(QStringLiteral("/debt"));
        }
    });
    header->addWidget(debtButton_);
    refreshButton_ = new NelvoButton(t.commonRefresh(), NelvoButtonVariant::secondary, NelvoButtonSize::sm);
    refreshButton_->setObjectName(QStringLiteral("customersRefresh"));
    refreshButton_->setIcon(nelvoIcon(NelvoIconName::refresh));
    refreshButton_->setOnPressed(
        [this] { startGuarded(this, refresh(), {}, centralErrorHandler(container_), "customers refresh"); });
    header->addWidget(refreshButton_);
    newButton_ = new NelvoButton(t.customersNew(), NelvoButtonVariant::primary, NelvoButtonSize::sm);
    newButton_->setObjectName(QStringLiteral("customersNew"));
    newButton_->setIcon(nelvoIcon(NelvoIconName::add));
    newButton_->setOnPressed([this] { openEditor(); });
    attachShortcutTooltip(container_, newButton_, kNewShortcut,
                          [this] { return localizationsOf(this).customersNew(); });
    header->addWidget(newButton_);
    column->addLayout(header);

    auto* searchHolder = new QWidget(content);
    auto* searchRow = new QHBoxLayout(searchHolder);
    searchRow->setContentsMargins(16, 0, 16, 0);
    searchRow->addWidget(buildSearchCard(searchHolder));
    column->addWidget(searchHolder);

    body_ = new QStackedWidget(content);
    body_->setObjectName(QStringLiteral("customersBody"));
    column->addWidget(body_, 1);
    skeletonView_ = new CustomersSkeleton(body_);
    skeletonView_->setObjectName(QStringLiteral("customersSkeleton"));
    body_->addWidget(skeletonView_);
    errorText_ = operationsCentredText(body_, QStringLiteral("customersError"));
    errorText_->setWordWrap(true);
    body_->addWidget(errorText_);

    listPane_ = new QWidget(body_);
    auto* listColumn = new QVBoxLayout(listPane_);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(8);
    auto* metrics = new QWidget(listPane_);
    auto* grid = new QGridLayout(metrics);
    grid->setContentsMargins(16, 0, 16, 0);
    grid->setSpacing(12);
    const std::array<QString, 3> labels{t.navCustomers(), t.checkoutPrepaid(), t.customersDebt()};
    for (int i = 0; i < 3; ++i) {
        QFrame* card = surfaceCard(metrics, QStringLiteral("customersMetric%1").arg(i));
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(14, 10, 14, 10);
        QLabel* label = NelvoText::label(labels[std::size_t(i)], NelvoTextStyle::labelMedium, card);
        NelvoText::setTone(label, NelvoTextTone::secondary);
        QLabel* value = NelvoText::label(QStringLiteral("0"), NelvoTextStyle::titleLarge, card);
        value->setObjectName(QStringLiteral("customersMetricValue%1").arg(i));
        cardColumn->addWidget(label);
        cardColumn->addWidget(value);
        metricValues_.push_back(value);
        // Two side by side, the debt below them.
        grid->addWidget(card, i / 2, i == 2 ? 0 : i % 2, 1, i == 2 ? 2 : 1);
    }
    listColumn->addWidget(metrics);
    listStack_ = new QStackedWidget(listPane_);
    list_ = new CustomerListView(listStack_);
    model_ = new CustomerListModel(this);
    list_->setModel(model_);
    connect(list_, &CustomerListView::customerActivated, this, [this](int row) { openDetails(row); });
    listStack_->addWidget(list_);
    emptyText_ = operationsCentredText(listStack_, QStringLiteral("customersEmpty"));
    emptyText_->setText(t.customersNoSearchResults());
    listStack_->addWidget(emptyText_);
    listColumn->addWidget(listStack_, 1);
    body_->addWidget(listPane_);

    // Suggestions float over the page under the search field.
    suggestionsBox_ = surfaceCard(this, QStringLiteral("customersSuggestions"));
    auto* suggestionColumn = new QVBoxLayout(suggestionsBox_);
    suggestionColumn->setContentsMargins(4, 4, 4, 4);
    recentHeaderRow_ = new QWidget(suggestionsBox_);
    auto* recentRow = new QHBoxLayout(recentHeaderRow_);
    recentRow->setContentsMargins(8, 0, 4, 0);
    recentRow->addWidget(
        NelvoText::label(t.inventoryRecentSearches(), NelvoTextStyle::labelMedium, recentHeaderRow_), 1);
    auto* clearAll = new QPushButton(t.inventoryClearAll(), recentHeaderRow_);
    clearAll->setObjectName(QStringLiteral("customersClearRecent"));
    clearAll->setFlat(true);
    connect(clearAll, &QPushButton::clicked, this, [this] { clearRecentSearches(); });
    recentRow->addWidget(clearAll);
    suggestionColumn->addWidget(recentHeaderRow_);
    suggestions_ = new QListWidget(suggestionsBox_);
    suggestions_->setObjectName(QStringLiteral("customersSuggestionList"));
    suggestions_->setFrameShape(QFrame::NoFrame);
    suggestions_->setFocusPolicy(Qt::NoFocus);
    suggestionColumn->addWidget(suggestions_);
    connect(suggestions_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseSuggestion(item->data(Qt::UserRole).toString()); });
    suggestionsBox_->hide();
}

QWidget* CustomersPage::buildSearchCard(QWidget* parent) {
    QFrame* card = surfaceCard(parent, QStringLiteral("customersSearchCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    search_ = new NelvoInputFrame(card);
    search_->setObjectName(QStringLiteral("customersSearchField"));
    search_->setPrefixIcon(nelvoIcon(NelvoIconName::search));
    clearSearch_ = new QToolButton;
    clearSearch_->setObjectName(QStringLiteral("customersSearchClear"));
    clearSearch_->setIcon(nelvoIcon(NelvoIconName::close));
    clearSearch_->setAutoRaise(true);
    connect(clearSearch_, &QToolButton::clicked, this, [this] { clearSearch(); });
    search_->setSuffixWidget(clearSearch_);
    searchIndicator_ = new SearchFocusIndicator(search_, card);
    connect(searchShortcut_, &PageSearchShortcut::highlightChanged, searchIndicator_,
            &SearchFocusIndicator::setHighlighted);
    connect(search_->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        applySearchQuery(text);
        renderSuggestions();
    });
    connect(search_->editor(), &QLineEdit::returnPressed, this, [this] {
        applySearchQuery(search_->editor()->text(), true);
        const QStringList options = suggestionOptions();
        if (!options.isEmpty()) {
            const int at = std::clamp(suggestions_->currentRow(), 0, int(options.size()) - 1);
            chooseSuggestion(options[at]);
        }
    });
    search_->editor()->installEventFilter(this);
    row->addWidget(searchIndicator_, 1);
    return card;
}

void CustomersPage::becomeReady() {
    if (!container_) {
        return;
    }
    ready_ = true;
    watching_.push_back(container_->listen(
        customerDirectoryProvider, this,
        [this](const AsyncValue<std::shared_ptr<const CustomerDirectory>>& value) { takeDirectory(value); },
        true));
    skeleton_ = directory_.isLoading() && !directory_.hasValue();
    render();
}

bool CustomersPage::noStore() const {
    return !container_ || !hasStore(container_->read(activeStoreIdProvider));
}

bool CustomersPage::canCreate() const {
    return container_ && canCreateCustomers(container_->read(signedInSessionProvider));
}

void CustomersPage::takeDirectory(const AsyncValue<std::shared_ptr<const CustomerDirectory>>& value) {
    directory_ = value;
    if (!value.isLoading()) {
        skeleton_ = false;
    }
    const auto* directory = value.valueOrNull();
    const std::shared_ptr<const CustomerDirectory> current = directory ? *directory : nullptr;
    if (current && current != indexed_ && !value.isLoading()) {
        indexed_ = current;
        // The limits and tax numbers come from one more read; until it lands the list being
        // replaced stays (or the skeleton, the first time).
        const int generation = ++indexGeneration_;
        const CustomerPageExtrasReader read = container_->read(customerPageExtrasReaderProvider);
        QCoro::Task<CustomerPageExtras> reading = read(container_->read(activeStoreIdProvider).value_or(""));
        QPointer<CustomersPage> self(this);
        const auto build = [self, generation, current](const CustomerPageExtras& extras) {
            if (!self || generation != self->indexGeneration_) {
                return;
            }
            self->index_ = std::make_shared<const CustomerPageIndex>(current, extras);
            self->select();
            self->render();
        };
        startGuarded<CustomerPageExtras>(this, std::move(reading), build,
                                         [build](std::exception_ptr) { build(CustomerPageExtras{}); });
    } else if (!current && !value.isLoading()) {
        indexed_.reset();
        index_.reset();
    }
    select();
    render();
}

void CustomersPage::select() {
    selectedIndex_.reset();
    selected_.clear();
    if (!index_ || !container_) {
        metrics_ = {};
        model_->setContent(nullptr, {});
        return;
    }
    selectedQuery_ = QString::fromStdString(container_->read(customerQueryProvider));
    std::vector<std::uint32_t> positions = index_->match(selectedQuery_);
    metrics_ = index_->metrics(positions);
    selected_ = positions;
    selectedIndex_ = index_;
    model_->setContent(index_, std::move(positions));
}

void CustomersPage::render() {
    if (!container_) {
        return;
    }
    if (noStore()) {
        gate_->setCurrentWidget(noStoreText_);
        suggestionsBox_->hide();
        delete scope_;
        scope_ = nullptr;
        return;
    }
    gate_->setCurrentIndex(0);
    const bool withNew = canCreate();
    if (!scope_ || scopeWithNew_ != withNew) {
        delete scope_;
        ShortcutHandlers handlers{{kSearchShortcut, [this] { focusSearchField(); }},
                                  {"search.clear.current", [this] { clearSearch(); }}};
        std::vector<std::string> featured{kSearchShortcut};
        if (withNew) {
            handlers.emplace(kNewShortcut, [this] { openEditor(); });
            featured.emplace_back(kNewShortcut);
        }
        scope_ = new ShortcutScope(container_, {"page.customers", "page:customers", 100, handlers, featured},
                                   this);
        scopeWithNew_ = withNew;
    }
    syncSearchField();
    renderHeader();
    renderContent();
}

void CustomersPage::renderHeader() {
    if (!container_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    labelled_ = window()->width() >= 840;
    setOperationsHeaderButtonLabelled(debtButton_, t.customersDebt(), labelled_);
    setOperationsHeaderButtonLabelled(refreshButton_, t.commonRefresh(), labelled_);
    setOperationsHeaderButtonLabelled(newButton_, t.customersNew(), labelled_);
    refreshButton_->setEnabled(!refreshing_);
    refreshButton_->setLoading(refreshing_);
    newButton_->setVisible(canCreate());
    search_->setHint(
        operationsSearchHint(t.customersSearch(), operationsShortcutText(container_, kSearchShortcut)));
    clearSearch_->setVisible(
        !QString::fromStdString(container_->read(customerQueryProvider)).trimmed().isEmpty());
    list_->cardDelegate()->setWide(labelled_);
    list_->cardDelegate()->setFormat(customersFormat(this, container_));
    list_->viewport()->update();
}

void CustomersPage::renderContent() {
    const FormatContext format = customersFormat(this, container_);
    if (!ready_ || skeleton_) {
        content_ = Content::skeleton;
        body_->setCurrentWidget(skeletonView_);
        return;
    }
    if (directory_.hasError()) {
        content_ = Content::error;
        errorText_->setText(NelvoErrorText::of(this, directory_.error()));
        body_->setCurrentWidget(errorText_);
        return;
    }
    if (!directory_.hasValue() || !index_) {
        content_ = Content::skeleton;
        body_->setCurrentWidget(skeletonView_);
        return;
    }
    content_ = Content::list;
    body_->setCurrentWidget(listPane_);
    const QStringList texts = metricTexts();
    for (std::size_t i = 0; i < metricValues_.size(); ++i) {
        metricValues_[i]->setText(texts[qsizetype(i)]);
    }
    listStack_->setCurrentWidget(model_->rowCount() ? static_cast<QWidget*>(list_) : emptyText_);
}

QStringList CustomersPage::metricTexts() const {
    const FormatContext format = customersFormat(this, container_);
    return {QString::number(qulonglong(metrics_.count)), customersMoney(format, metrics_.prepaidMinor),
            customersMoney(format, metrics_.debtMinor)};
}

void CustomersPage::syncSearchField() {
    const QString query = QString::fromStdString(container_->read(customerQueryProvider));
    if (search_->editor()->text() != query) {
        search_->editor()->setText(query);
        search_->editor()->setCursorPosition(int(query.size()));
    }
}

void CustomersPage::applySearchQuery(const QString& text, bool saveRecent) {
    if (!container_) {
        return;
    }
    // Kept exactly as typed: only the filter trims.
    container_->notifier(customerQueryProvider)->set(text.toStdString());
    if (saveRecent) {
        recent_.save(text);
    }
}

void CustomersPage::chooseSuggestion(const QString& text) {
    search_->editor()->setText(text);
    applySearchQuery(text, true);
    suggestionsBox_->hide();
}

void CustomersPage::clearSearch() {
    search_->editor()->clear();
    applySearchQuery(QString());
    renderSuggestions();
}

void CustomersPage::removeRecentSearch(const QString& text) {
    recent_.remove(text);
    renderSuggestions();
}

void CustomersPage::clearRecentSearches() {
    recent_.clear();
    renderSuggestions();
}

void CustomersPage::focusSearchField() {
    searchShortcut_->focusSearchFieldFromShortcut(search_->editor());
}

QStringList CustomersPage::suggestionOptions() const {
    const QString text = search_->editor()->text();
    if (!index_) {
        return CustomerPageIndex().suggestions(text, recent_.entries());
    }
    if (selectedIndex_ == index_ && text == selectedQuery_) {
        return index_->suggestions(text, recent_.entries(), selected_);
    }
    return index_->suggestions(text, recent_.entries());
}

void CustomersPage::renderSuggestions() {
    const QStringList options = suggestionOptions();
    suggestions_->clear();
    if (options.isEmpty() || !search_->editor()->hasFocus()) {
        suggestionsBox_->hide();
        return;
    }
    const bool blank = search_->editor()->text().trimmed().isEmpty();
    recentHeaderRow_->setVisible(blank && !recent_.entries().isEmpty());
    for (const QString& option : options) {
        const bool isRecent = recent_.entries().contains(option);
        auto* item = new QListWidgetItem(suggestions_);
        item->setData(Qt::UserRole, option);
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(8, 2, 4, 2);
        auto* icon = new QLabel(row);
        icon->setPixmap(nelvoIcon(isRecent ? NelvoIconName::calendar : NelvoIconName::search).pixmap(16, 16));
        line->addWidget(icon);
        line->addWidget(NelvoText::label(option, NelvoTextStyle::bodyMedium, row), 1);
        if (isRecent) {
            auto* remove = new QToolButton(row);
            remove->setObjectName(QStringLiteral("customersRemoveRecent"));
            remove->setIcon(nelvoIcon(NelvoIconName::close));
            remove->setAutoRaise(true);
            connect(remove, &QToolButton::clicked, this, [this, option] {
                QTimer::singleShot(0, this, [this, option] { removeRecentSearch(option); });
            });
            line->addWidget(remove);
        }
        item->setSizeHint(QSize(100, 36));
        suggestions_->setItemWidget(item, row);
    }
    suggestions_->setCurrentRow(0);
    placeSuggestions();
    suggestionsBox_->show();
    suggestionsBox_->raise();
}

void CustomersPage::placeSuggestions() {
    const QPoint at = search_->mapTo(this, QPoint(0, search_->height() + 4));
    const int rows = suggestions_->count();
    const int height = std::min(320, rows * 36 + (recentHeaderRow_->isVisible() ? 36 : 0) + 12);
    suggestionsBox_->setGeometry(at.x(), at.y(), search_->width(), height);
}

bool CustomersPage::eventFilter(QObject* watched, QEvent* event) {
    if (search_ && watched == search_->editor()) {
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, this, [this] { renderSuggestions(); });
        } else if (event->type() == QEvent::FocusOut) {
            QTimer::singleShot(150, this, [this] {
                if (!search_->editor()->hasFocus()) {
                    suggestionsBox_->hide();
                }
            });
        } else if (event->type() == QEvent::KeyPress && suggestionsBox_->isVisible()) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int count = suggestions_->count();
            if (key->key() == Qt::Key_Down && count > 0) {
                suggestions_->setCurrentRow((suggestions_->currentRow() + 1) % count);
                return true;
            }
            if (key->key() == Qt::Key_Up && count > 0) {
                suggestions_->setCurrentRow((suggestions_->currentRow() + count - 1) % count);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                suggestionsBox_->hide();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CustomersPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (container_ && !noStore()) {
        renderHeader();
    }
    if (suggestionsBox_->isVisible()) {
        placeSuggestions();
    }
}

QCoro::Task<void> CustomersPage::refresh() {
    if (refreshing_ || !container_) {
        co_return;
    }
    QPointer<CustomersPage> self(this);
    refreshing_ = true;
    skeleton_ = true;
    render();
    const std::shared_ptr<PosDataActions> actions = container_->read(posDataActionsProvider);
    QCoro::Task<bool> refreshing = actions->refreshCustomers();
    // A failed refresh says nothing: the local list stays.
    co_await std::move(refreshing);
    if (!self) {
        co_return;
    }
    refreshing_ = false;
    // The directory was invalidated and its next value or error takes the skeleton away; when the
    // refresh did not run (one was already running elsewhere) nothing new comes, so a settled
    // value ends it here.
    const auto value = container_->read(customerDirectoryProvider);
    if (!value.isLoading()) {
        takeDirectory(value);
        co_return;
    }
    render();
}

void CustomersPage::openEditor() {
    if (!canCreate() || noStore()) {
        return;
    }
    openCustomerEditor(std::nullopt);
}

void CustomersPage::openCustomerEditor(std::optional<PosCustomer> customer) {
    if (!container_ || noStore()) {
        return;
    }
    ProviderContainer* container = container_;
    const std::string storeId = *container->read(activeStoreIdProvider);
    const std::optional<std::string> branchId = container->read(activeBranchIdProvider);
    CustomerEditorSheet::SaveAction save = customerSaveAction(container->read(posRepositoryProvider));
    QPointer<CustomersPage> self(this);
    QCoro::Task<bool> showing =
        showCustomerEditorSheet(this, *container, storeId, branchId, std::move(customer), std::move(save));
    startGuarded<bool>(this, std::move(showing), [self](bool) {
        if (self && self->container_) {
            self->container_->invalidate(customerDirectoryProvider);
        }
    });
}

void CustomersPage::openDetails(int row) {
    const CustomerDirectoryEntry* entry = model_->entry(row);
    if (!entry || !container_) {
        return;
    }
    startGuarded(this, showDetails(entry->id), {}, centralErrorHandler(container_), "customer details");
}

QCoro::Task<void> CustomersPage::showDetails(std::string customerId) {
    QPointer<CustomersPage> self(this);
    const std::shared_ptr<PosRepository> repository = container_->read(posRepositoryProvider);
    QCoro::Task<std::optional<PosCustomer>> reading = repository->customer(customerId);
    const std::optional<PosCustomer> customer = co_await std::move(reading);
    if (!self || !customer) {
        co_return;
    }
    const bool mayEdit = canCreate() && !noStore();
    std::function<void()> edit;
    if (mayEdit) {
        edit = [self, customer] {
            if (self) {
                self->openCustomerEditor(customer);
            }
        };
    }
    auto* sheet =
        new CustomerDetailsSheet(*customer, customersFormat(this, container_), std::move(edit), this);
    showInWindow(this, sheet, InWindowPlacement::sheet(640));
    emit detailsShown(sheet);
}

namespace {

const PageRegistration kCustomersPage{"CustomersPage", [](const PageContext& context) -> QWidget* {
                                          return new CustomersPage(context.container, &context.router);
                                      }};

}  // namespace

}  // namespace nelvo
