/*
 * Shows the active store's customers with totals, search, details and an editor, and keeps the
 * widgets in step with shared providers. A typed query goes into customerQueryProvider, whose
 * listener calls select() to filter the controller's index and then render() to update the
 * widgets. Directory and index signals take the same two steps, in that order, because render()
 * reads the model and totals that select() fills. Coroutines that outlive a click hold a QPointer
 * to the page and check it after waiting.
 */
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
#include "design_system/input/search_field.h"
#include "design_system/input/search_suggestions_popup.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/customers/presentation/controllers/customer_save_action.h"
#include "features/customers/presentation/pages/customers_page_controller.h"
#include "features/customers/presentation/widgets/customer_details_sheet.h"
#include "features/customers/presentation/widgets/customer_editor_sheet.h"
#include "features/customers/presentation/widgets/customer_list_view.h"
#include "features/customers/presentation/widgets/customers_skeleton.h"
#include "features/customers/presentation/widgets/customers_ui_kit.h"
#include "features/operations/operations.h"
#include "features/sale/sale.h"
#include "features/shortcuts/shortcuts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

constexpr const char* kSearchShortcut = "search.focus.page.customers";
constexpr const char* kNewShortcut = "customers.new";

// An id that is present but empty counts as no store.
bool hasStore(const std::optional<std::string>& storeId) {
    return storeId && !storeId->empty();
}

QFrame* surfaceCard(QWidget* parent, const QString& name) {
    auto* card = new QFrame(parent);
    card->setObjectName(name);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // The #name selector keeps the style on this frame alone. Without a selector the border and
    // background would also reach the child widgets.
    card->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
            .arg(name, QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name()));
    return card;
}

}  // namespace

CustomersPage::CustomersPage(ProviderContainer* container, Router* router, QWidget* parent)
    : QWidget(parent),
      container_(container),
      router_(router),
      controller_(new CustomersPageController(container, this)),
      searchShortcut_(new PageSearchShortcut(this)) {
    setObjectName(QStringLiteral("customersPage"));
    // build() connects searchShortcut_, so that object has to exist already; the initializer list
    // creates it. Without a container the widgets are still built, but nothing is watched or
    // rendered.
    build();
    if (!container_) {
        return;
    }
    connect(controller_, &CustomersPageController::directoryChanged, this, [this] {
        // Any settled value ends the skeleton, an error included. A value that is still loading
        // leaves it up, so a refresh does not flash the old list.
        if (!controller_->directory().isLoading()) {
            skeleton_ = false;
        }
        select();
        render();
    });
    // The index arrives later than its directory, since its extra columns are read in between, so
    // the selection has to be made again here.
    connect(controller_, &CustomersPageController::indexChanged, this, [this] {
        select();
        render();
    });
    // A store or session change only needs a render: the first decides the no-store text, the
    // second the New button and its shortcut. New customers come through the directory signals.
    watching_.push_back(container_->listen(activeStoreIdProvider, this, [this](const auto&) { render(); }));
    watching_.push_back(container_->listen(signedInSessionProvider, this, [this](const auto&) { render(); }));
    // Every change of the query lands here, whether typed, chosen, cleared or set by other code,
    // so the filter runs in one place.
    watching_.push_back(container_->listen(customerQueryProvider, this, [this](const auto&) {
        select();
        render();
    }));
    // Only the header shows a key, in the search hint, so the list is left alone.
    watching_.push_back(container_->listen(shortcutsPreferencesControllerProvider, this,
                                           [this](const auto&) { renderHeader(); }));
    // ready_ is still false here, so this shows the skeleton, or the no-store text when there is
    // no store.
    render();
    // The directory is watched once the first frame is up, so the page shows at once.
    QTimer::singleShot(0, this, [this] { becomeReady(); });
}

CustomersPage::~CustomersPage() {
    // The child widgets are deleted by the QWidget destructor, after this class's own members are
    // gone. Giving up focus here lets the focus change run while those members still exist.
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
    // The content has to be added first: render() selects it as index 0.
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
    // This call sets search_ and clearSearch_. It has to come before the suggestions popup below,
    // which takes search_ and its editor.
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
    // Same order as metricTexts(): renderContent() matches the texts to these cards by index.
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
    suggestions_ = new SearchSuggestionsPopup(
        search_->editor(), search_, this, QStringLiteral("customers"),
        [this] { return searchSuggestions(suggestionOptions(), recent_); }, &recent_);
    // A submitted text is saved as a recent search; plain typing goes through applySearchQuery()
    // without saving.
    connect(suggestions_, &SearchSuggestionsPopup::submitted, this,
            [this](const QString& text) { applySearchQuery(text, true); });
    connect(suggestions_, &SearchSuggestionsPopup::chosen, this, &CustomersPage::chooseSuggestion);
}

QWidget* CustomersPage::buildSearchCard(QWidget* parent) {
    QFrame* card = surfaceCard(parent, QStringLiteral("customersSearchCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    const SearchField field = makeSearchField(QStringLiteral("customers"), card);
    search_ = field.frame;
    clearSearch_ = field.clear;
    connect(clearSearch_, &QToolButton::clicked, this, [this] { clearSearch(); });
    searchIndicator_ = new SearchFocusIndicator(search_, card);
    connect(searchShortcut_, &PageSearchShortcut::highlightChanged, searchIndicator_,
            &SearchFocusIndicator::setHighlighted);
    // textEdited fires for the user's typing but not for setText(), so syncSearchField() can write
    // the query back without starting another round.
    connect(search_->editor(), &QLineEdit::textEdited, this, [this](const QString& text) {
        applySearchQuery(text);
        suggestions_->refresh();
    });
    row->addWidget(searchIndicator_, 1);
    return card;
}

void CustomersPage::becomeReady() {
    if (!container_) {
        return;
    }
    // Set before watch(), so a directory value delivered during that call is already rendered as
    // content.
    ready_ = true;
    controller_->watch();
    const auto& directory = controller_->directory();
    // A directory that is reloading but still carries a value does not bring up the skeleton.
    skeleton_ = directory.isLoading() && !directory.hasValue();
    render();
}

bool CustomersPage::noStore() const {
    return !container_ || !hasStore(container_->read(activeStoreIdProvider));
}

// Decides for the New button, its shortcut and the edit action of the details sheet alike. It is
// false without a container.
bool CustomersPage::canCreate() const {
    return container_ && canCreateCustomers(container_->read(signedInSessionProvider));
}

// Recomputes the matches, totals and rows for the present index and query. It changes no visible
// page state besides the model, so callers follow it with render().
void CustomersPage::select() {
    selectedIndex_.reset();
    selected_.clear();
    const std::shared_ptr<const CustomerPageIndex>& index = controller_->index();
    if (!index || !container_) {
        // Without an index the totals and rows are emptied together, so no figures of a dropped
        // directory remain.
        metrics_ = {};
        model_->setContent(nullptr, {});
        return;
    }
    selectedQuery_ = QString::fromStdString(container_->read(customerQueryProvider));
    std::vector<std::uint32_t> positions = index->match(selectedQuery_);
    // The totals cover the matches, not the whole directory: with 3 of 200 customers matching, the
    // first card shows 3.
    metrics_ = index->metrics(positions);
    // Copied before the move below, since suggestionOptions() needs the positions after the model
    // has taken its own.
    selected_ = positions;
    selectedIndex_ = index;
    model_->setContent(index, std::move(positions));
}

// Brings the whole page in line with the current state; it can be called at any time and as often
// as needed. The store check comes first because nothing below it applies without a store.
void CustomersPage::render() {
    if (!container_) {
        return;
    }
    if (noStore()) {
        gate_->setCurrentWidget(noStoreText_);
        suggestions_->hide();
        // Without a store the page offers no shortcuts. Setting the pointer to null makes the next
        // render with a store build a new scope.
        delete scope_;
        scope_ = nullptr;
        return;
    }
    gate_->setCurrentIndex(0);
    const bool withNew = canCreate();
    // The handlers are handed over when the scope is built, so a change in the right to create
    // means building it anew. Otherwise the existing scope is kept across renders.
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
    // The width is the window's, not the page's. At 840 the buttons are labelled and the customer
    // cards wide; at 839 neither is.
    labelled_ = window()->width() >= 840;
    setOperationsHeaderButtonLabelled(debtButton_, t.customersDebt(), labelled_);
    setOperationsHeaderButtonLabelled(refreshButton_, t.commonRefresh(), labelled_);
    setOperationsHeaderButtonLabelled(newButton_, t.customersNew(), labelled_);
    refreshButton_->setEnabled(!refreshing_);
    refreshButton_->setLoading(refreshing_);
    newButton_->setVisible(canCreate());
    search_->setHint(
        operationsSearchHint(t.customersSearch(), operationsShortcutText(container_, kSearchShortcut)));
    // The query is trimmed for this test only: a query of three spaces filters nothing, so it
    // offers no clear button.
    clearSearch_->setVisible(
        !QString::fromStdString(container_->read(customerQueryProvider)).trimmed().isEmpty());
    list_->cardDelegate()->setWide(labelled_);
    list_->cardDelegate()->setFormat(customersFormat(this, container_));
    // The delegate paints the cards, so its new width and format show only when the viewport is
    // repainted.
    list_->viewport()->update();
}

// Picks one of three bodies, and the order of the checks matters: the skeleton of a start or
// refresh wins over an error, and an error wins over any value.
void CustomersPage::renderContent() {
    const FormatContext format = customersFormat(this, container_);
    if (!ready_ || skeleton_) {
        content_ = Content::skeleton;
        body_->setCurrentWidget(skeletonView_);
        return;
    }
    const auto& directory = controller_->directory();
    if (directory.hasError()) {
        content_ = Content::error;
        errorText_->setText(NelvoErrorText::of(this, directory.error()));
        body_->setCurrentWidget(errorText_);
        return;
    }
    // A directory can be in while its first index still waits for the extra columns. The skeleton
    // stays until indexChanged renders again.
    if (!directory.hasValue() || !controller_->index()) {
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
    // The test is on the filtered rows, so a search with no match swaps the list for the text
    // while the cards above stay.
    listStack_->setCurrentWidget(model_->rowCount() ? static_cast<QWidget*>(list_) : emptyText_);
}

QStringList CustomersPage::metricTexts() const {
    const FormatContext format = customersFormat(this, container_);
    return {QString::number(qulonglong(metrics_.count)), customersMoney(format, metrics_.prepaidMinor),
            customersMoney(format, metrics_.debtMinor)};
}

void CustomersPage::syncSearchField() {
    const QString query = QString::fromStdString(container_->read(customerQueryProvider));
    // Writing only a differing text keeps the cursor where the user is typing. Without the test
    // each keystroke would send it to the end.
    if (search_->editor()->text() != query) {
        search_->editor()->setText(query);
        search_->editor()->setCursorPosition(int(query.size()));
    }
}

// Changes the shared query, not the field: the query's listener filters, renders and brings the
// field into line through syncSearchField().
void CustomersPage::applySearchQuery(const QString& text, bool saveRecent) {
    if (!container_) {
        return;
    }
    // Kept exactly as typed: only the filter trims.
    container_->notifier(customerQueryProvider)->set(text.toStdString());
    // Off for keystrokes, so typing "ann" does not leave "a" and "an" among the recent searches.
    if (saveRecent) {
        recent_.save(text);
    }
}

void CustomersPage::chooseSuggestion(const QString& text) {
    search_->editor()->setText(text);
    // setText() above emits no textEdited, so the query has to be set by hand.
    applySearchQuery(text, true);
    suggestions_->hide();
}

void CustomersPage::clearSearch() {
    search_->editor()->clear();
    // clear() emits no textEdited either, so the query and the suggestions are both updated here.
    applySearchQuery(QString());
    suggestions_->refresh();
}

void CustomersPage::focusSearchField() {
    searchShortcut_->focusSearchFieldFromShortcut(search_->editor());
}

QStringList CustomersPage::suggestionOptions() const {
    const QString text = search_->editor()->text();
    const std::shared_ptr<const CustomerPageIndex>& index = controller_->index();
    if (!index) {
        // An empty index still receives the recent searches, so the popup does not depend on the
        // directory being loaded.
        return CustomerPageIndex().suggestions(text, recent_.entries());
    }
    // The stored positions belong to one index and one query. If either differs, for instance
    // because the field is ahead of the last selection, the full scan below is used.
    if (selectedIndex_ == index && text == selectedQuery_) {
        return index->suggestions(text, recent_.entries(), selected_);
    }
    return index->suggestions(text, recent_.entries());
}

void CustomersPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width affects only the labels and the card layout, so the header is enough. Without a
    // store render() skips the header, and so does this.
    if (container_ && !noStore()) {
        renderHeader();
    }
}

QCoro::Task<void> CustomersPage::refresh() {
    // A second call while one is running ends at once, without waiting for the first.
    if (refreshing_ || !container_) {
        co_return;
    }
    // The page can be closed during the wait below; the pointer is then null and no member may be
    // touched.
    QPointer<CustomersPage> self(this);
    refreshing_ = true;
    skeleton_ = true;
    render();
    QCoro::Task<bool> refreshing = controller_->refresh();
    // A failed refresh says nothing: the local list stays.
    co_await std::move(refreshing);
    if (!self) {
        co_return;
    }
    // Cleared before take(), which emits directoryChanged and so renders at once. Cleared later,
    // that render would still show the button loading.
    refreshing_ = false;
    // The directory was invalidated and its next value or error takes the skeleton away; when the
    // refresh did not run (one was already running elsewhere) nothing new comes, so a settled
    // value ends it here.
    if (const auto settled = controller_->settledDirectory()) {
        controller_->take(*settled);
        co_return;
    }
    // Reached while the directory is still loading: the button works again, but skeleton_ stays
    // set until directoryChanged brings a settled value.
    render();
}

void CustomersPage::openEditor() {
    // The shortcut and outside callers come here too, so hiding the button alone would not be
    // enough.
    if (!canCreate() || noStore()) {
        return;
    }
    openCustomerEditor(std::nullopt);
}

// Opens the sheet for a new customer when given nullopt, otherwise for editing the one passed in.
void CustomersPage::openCustomerEditor(std::optional<PosCustomer> customer) {
    if (!container_ || noStore()) {
        return;
    }
    ProviderContainer* container = container_;
    // noStore() returned false above, so the optional holds a non-empty id. The id is copied, so
    // the sheet keeps the store it was opened for.
    const std::string storeId = *container->read(activeStoreIdProvider);
    const std::optional<std::string> branchId = container->read(activeBranchIdProvider);
    CustomerEditorSheet::SaveAction save = customerSaveAction(container->read(posRepositoryProvider));
    QPointer<CustomersPage> self(this);
    QCoro::Task<bool> showing =
        showCustomerEditorSheet(this, *container, storeId, branchId, std::move(customer), std::move(save));
    // The directory is read again whatever the sheet's result was. The page may be gone by then,
    // hence the check on self.
    startGuarded<bool>(this, std::move(showing), [self](bool) {
        if (self && self->container_) {
            self->controller_->invalidateDirectory();
        }
    });
}

void CustomersPage::openDetails(int row) {
    // A row the model has no entry for opens nothing.
    const CustomerDirectoryEntry* entry = model_->entry(row);
    if (!entry || !container_) {
        return;
    }
    startGuarded(this, showDetails(entry->id), {}, centralErrorHandler(container_), "customer details");
}

// The id is taken by value: the coroutine goes on after openDetails() has returned, and the
// model's entry may have been replaced during the read.
QCoro::Task<void> CustomersPage::showDetails(std::string customerId) {
    QPointer<CustomersPage> self(this);
    QCoro::Task<std::optional<PosCustomer>> reading = controller_->customer(customerId);
    const std::optional<PosCustomer> customer = co_await std::move(reading);
    // No sheet opens when the page was closed during the read or the customer was not found.
    if (!self || !customer) {
        co_return;
    }
    // Asked after the wait, so a sign-out or store change during the read counts.
    const bool mayEdit = canCreate() && !noStore();
    // Left empty when the user may not edit; the sheet receives it as it is.
    std::function<void()> edit;
    if (mayEdit) {
        // Holds its own copy of the customer, because the local one ends with this coroutine while
        // the sheet stays open.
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

// Nothing else here uses this object; it exists to register the factory during static
// initialization. The page keeps both pointers from the context without owning them, so the
// container and router must outlive it.
const PageRegistration kCustomersPage{"CustomersPage", [](const PageContext& context) -> QWidget* {
                                          return new CustomersPage(context.container, &context.router);
                                      }};

}  // namespace

}  // namespace nelvo
