/*
 * Builds the debt page as nested stacks: an outer gate chooses between the content and the
 * no-store message, a body between spinner, error and tabs, and an inner stack between the three
 * tab pages. One controller supplies the list, the figures and the current filter and sort. Data
 * reaches the screen by two routes: select() pushes the search text into the controller and the
 * resulting positions into the list model, while render() and renderTabs() repaint labels, counts
 * and tab content. The payment, write-off and edit actions check rights and store first, wait on a
 * dialog, and then test a QPointer because the page may have been closed meanwhile.
 */
#include "features/customers/presentation/pages/debt_management_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/central_error_handler.h"
#include "core/errors/nelvo_error_text.h"
#include "core/root/page_registry.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"
#include "features/customers/presentation/controllers/customer_save_action.h"
#include "features/customers/presentation/controllers/debt_change_flow.h"
#include "features/customers/presentation/controllers/debt_management_controller.h"
#include "features/customers/presentation/controllers/debt_providers.h"
#include "features/customers/presentation/widgets/customer_editor_sheet.h"
#include "features/customers/presentation/widgets/customers_ui_kit.h"
#include "features/customers/presentation/widgets/debt_analytics_tab.h"
#include "features/customers/presentation/widgets/debt_customer_list_view.h"
#include "features/customers/presentation/widgets/debt_overview_tab.h"
#include "features/customers/presentation/widgets/record_payment_sheet.h"
#include "features/operations/operations.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QComboBox>
#include <QCoroSignal>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {
namespace {

// setWidget() reparents the content, so the scroll area owns it whatever parent it was built with.
// Being resizable, the content follows the viewport and scrolls only when its minimum size no
// longer fits.
QScrollArea* scrolled(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

// The default for confirmWriteOff_. The coroutine sleeps until the dialog finishes, and any result
// other than Accepted counts as a no.
QCoro::Task<bool> confirmWithDialog(QWidget* parent, QString name) {
    QPointer<WriteOffConfirmDialog> dialog = new WriteOffConfirmDialog(name, parent->window());
    const int result = co_await showInWindowUntilFinished(parent, dialog.data());
    co_return result == QDialog::Accepted;
}

// The default for openPaymentSheet_. Store and branch are read before the first wait, so the sheet
// is handed the pair that is active as it opens, even if the user switches store while it is
// showing. Without an active store the sheet gets an empty store id.
QCoro::Task<bool> paymentSheetOfActiveStore(QWidget* context, ProviderContainer& container,
                                            PosCustomer customer) {
    const std::string store = container.read(activeStoreIdProvider).value_or("");
    const std::optional<std::string> branch = container.read(activeBranchIdProvider);
    QCoro::Task<bool> showing =
        showRecordPaymentSheet(context, container, std::move(customer), store, branch);
    co_return co_await std::move(showing);
}

}  // namespace

// The container may be null: the widgets are still built, but nothing is subscribed and render()
// returns at once, which leaves the page on the spinner, the first page of its stack.
DebtManagementPage::DebtManagementPage(ProviderContainer* container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      controller_(new DebtManagementController(container, this)),
      confirmWriteOff_(confirmWithDialog),
      openPaymentSheet_(paymentSheetOfActiveStore) {
    setObjectName(QStringLiteral("debtManagementPage"));
    // The handler fills the model and list that build() creates, so the controller must not emit
    // before build() has run. Its start() is called only later, from the timer below.
    connect(controller_, &DebtManagementController::customersChanged, this, [this] { customersChanged(); });
    build();
    if (!container_) {
        return;
    }
    // A change of store or session reruns the whole of render(), which begins at the store gate.
    // Payments are read by the analytics tab alone, so renderTabs() is enough for them.
    watching_.push_back(container_->listen(activeStoreIdProvider, this, [this](const auto&) { render(); }));
    watching_.push_back(container_->listen(signedInSessionProvider, this, [this](const auto&) { render(); }));
    watching_.push_back(
        container_->listen(debtPaymentsProvider, this, [this](const auto&) { renderTabs(); }));
    // Settles the gate and the header straight away, so the page is not blank until the timer
    // fires.
    render();
    // The list is asked for one frame after the page first shows.
    QTimer::singleShot(0, this, [this] {
        // start() has to precede render(), which keeps the spinner for as long as started() is
        // false. The timer is bound to the page, so a page deleted before the event loop comes
        // round never gets here.
        controller_->start();
        render();
    });
}

DebtManagementPage::~DebtManagementPage() = default;

// Pages are later picked by number, so the order of adding them matters: page 0 of the gate is the
// content, page 0 of the body is the spinner, and the tab pages follow the Tab enum. A page
// inserted ahead of these would shift what render() and renderTabs() show.
void DebtManagementPage::build() {
    const AppLocalizations& t = localizationsOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    gate_ = new QStackedWidget(this);
    outer->addWidget(gate_);
    auto* content = new QWidget(gate_);
    gate_->addWidget(content);
    noStoreText_ = operationsCentredText(gate_, QStringLiteral("debtNoStore"));
    noStoreText_->setText(t.errorNoStoreContext());
    gate_->addWidget(noStoreText_);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 0, 16, 0);
    auto* titles = new QVBoxLayout;
    QLabel* title =
        NelvoText::label(t.customersDebtmanagementDebtManagement(), NelvoTextStyle::headlineSmall, content);
    title->setObjectName(QStringLiteral("debtTitle"));
    titles->addWidget(title);
    QLabel* subtitle =
        NelvoText::label(t.customersDebtmanagementTrackBalancesCreditTermsOverdueAccountsAndRecordPayments(),
                         NelvoTextStyle::bodyMedium, content);
    subtitle->setWordWrap(true);
    NelvoText::setTone(subtitle, NelvoTextTone::secondary);
    titles->addWidget(subtitle);
    header->addLayout(titles, 1);
    refreshButton_ = new NelvoButton(t.commonRefresh(), NelvoButtonVariant::secondary, NelvoButtonSize::sm);
    refreshButton_->setObjectName(QStringLiteral("debtRefresh"));
    refreshButton_->setIcon(nelvoIcon(NelvoIconName::refresh));
    refreshButton_->setOnPressed([this] { refresh(); });
    header->addWidget(refreshButton_, 0, Qt::AlignTop);
    column->addLayout(header);

    tabs_ = new QTabBar(content);
    tabs_->setObjectName(QStringLiteral("debtTabs"));
    tabs_->setExpanding(false);
    // The labels must stand in the order of the Tab enum, because renderTabs() uses the bar's
    // index both as the page index and as the enum value.
    for (const QString& label :
         {t.customersDebtmanagementOverview(), t.navCustomers(), t.customersDebtmanagementAnalytics()}) {
        tabs_->addTab(label);
    }
    // Connected only after the tabs are in: the first addTab() makes tab 0 current and emits
    // currentChanged, and render() could then reach body_ while it is still null.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int) { render(); });
    auto* tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(16, 0, 16, 0);
    tabRow->addWidget(tabs_);
    tabRow->addStretch(1);
    column->addLayout(tabRow);

    body_ = new QStackedWidget(content);
    column->addWidget(body_, 1);
    auto* loading = new QWidget(body_);
    auto* loadingColumn = new QVBoxLayout(loading);
    auto* spinner = new QProgressBar(loading);
    spinner->setObjectName(QStringLiteral("debtLoading"));
    // A range of 0 to 0 puts the bar into its busy animation, which has no percentage.
    spinner->setRange(0, 0);
    spinner->setFixedWidth(160);
    spinner->setTextVisible(false);
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    body_->addWidget(loading);
    errorText_ = operationsCentredText(body_, QStringLiteral("debtError"));
    errorText_->setWordWrap(true);
    body_->addWidget(errorText_);
    tabPages_ = new QStackedWidget(body_);
    overview_ = new DebtOverviewTab(this);
    // A touch makes a round trip: the tab reports the section, setTouchedSection() stores it in
    // touched_, and renderTabs() hands it back to the tab through setContent().
    overview_->setOnTouch([this](std::optional<int> section) { setTouchedSection(section); });
    tabPages_->addWidget(scrolled(overview_, tabPages_));
    tabPages_->addWidget(buildCustomersTab(tabPages_));
    analytics_ = new DebtAnalyticsTab(this);
    // Nothing is repainted here. The removal goes to the provider, and the constructor's
    // subscription to it calls renderTabs().
    analytics_->setOnRemovePayment([this](const std::string& id) {
        if (container_) {
            container_->notifier(debtPaymentsProvider)->remove(id);
        }
    });
    tabPages_->addWidget(scrolled(analytics_, tabPages_));
    body_->addWidget(tabPages_);
}

// The filter card stands above a stack whose page 0 is the list and page 1 the empty message;
// select() chooses between them by row count. Chips and sort entries are tied to their enums by
// position alone.
QWidget* DebtManagementPage::buildCustomersTab(QWidget* parent) {
    const AppLocalizations& t = localizationsOf(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* tab = new QWidget(parent);
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(6);
    auto* card = new QFrame(tab);
    card->setObjectName(QStringLiteral("debtFilterCard"));
    // The chips are matched by the debtChip property because each has its own object name.
    // brandSoft is written with its alpha (HexArgb), while the plain name() of the other colours
    // yields only #rrggbb and drops any alpha.
    card->setStyleSheet(
        QStringLiteral(
            "#debtFilterCard { background: %1; border: 1px solid %2; border-radius: 14px; }"
            "QPushButton[debtChip=\"true\"] { border: 1px solid %2; border-radius: 14px; "
            "padding: 4px 12px; background: transparent; color: %3; }"
            "QPushButton[debtChip=\"true\"]:checked { background: %4; color: %5; border-color: %5; }")
            .arg(QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name(),
                 QColor::fromRgba(tokens.textPrimary).name(),
                 QColor::fromRgba(tokens.brandSoft).name(QColor::HexArgb),
                 QColor::fromRgba(tokens.brand).name()));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(12, 10, 12, 10);
    auto* searchRow = new QHBoxLayout;
    search_ = new QLineEdit(card);
    search_->setObjectName(QStringLiteral("debtSearch"));
    search_->setPlaceholderText(t.customersDebtmanagementSearchCustomers());
    search_->addAction(nelvoIcon(NelvoIconName::search), QLineEdit::LeadingPosition);
    // The handler uses clearSearch_, model_ and listStack_, which are all created further down, so
    // no text may be set on the field until this method is through.
    connect(search_, &QLineEdit::textChanged, this, [this] {
        select();
        clearSearch_->setVisible(!search_->text().isEmpty());
    });
    searchRow->addWidget(search_, 1);
    clearSearch_ = new QToolButton(card);
    clearSearch_->setObjectName(QStringLiteral("debtSearchClear"));
    clearSearch_->setIcon(nelvoIcon(NelvoIconName::close));
    clearSearch_->setAutoRaise(true);
    clearSearch_->hide();
    // clear() emits textChanged, so the handler above selects again and hides this button; nothing
    // more is needed here.
    connect(clearSearch_, &QToolButton::clicked, search_, &QLineEdit::clear);
    searchRow->addWidget(clearSearch_);
    cardColumn->addLayout(searchRow);

    auto* chipRow = new QHBoxLayout;
    chipRow->setSpacing(6);
    for (int i = 0; i < 3; ++i) {
        auto* chip = new QPushButton(card);
        chip->setObjectName(QStringLiteral("debtFilterChip%1").arg(i));
        chip->setProperty("debtChip", true);
        chip->setCheckable(true);
        // Listens to clicked and not toggled, because renderTabs() sets the checks itself and
        // toggled would send those changes back into setFilter(). Clicking the chip that is
        // already checked unchecks it for a moment, and renderTabs() then checks it again from
        // filter().
        connect(chip, &QPushButton::clicked, this, [this, i] { setFilter(DebtFilter(i)); });
        chips_[std::size_t(i)] = chip;
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    sortPicker_ = new QComboBox(card);
    sortPicker_->setObjectName(QStringLiteral("debtSort"));
    // The position of an entry is cast straight to DebtSort, so a new entry needs its enum value
    // at the same place.
    for (const QString& label : {t.customersDebtmanagementDebt(), t.customersDebtmanagementDebt2(),
                                 t.customersDebtmanagementNameAZ(), t.customersDebtmanagementDueDate()}) {
        sortPicker_->addItem(label);
    }
    // activated fires only for the user's own choice, so setCurrentIndex() in renderTabs() does
    // not loop back into setSort().
    connect(sortPicker_, &QComboBox::activated, this, [this](int index) { setSort(DebtSort(index)); });
    chipRow->addWidget(sortPicker_);
    cardColumn->addLayout(chipRow);
    auto* cardHolder = new QHBoxLayout;
    cardHolder->setContentsMargins(16, 0, 16, 0);
    cardHolder->addWidget(card);
    column->addLayout(cardHolder);

    listStack_ = new QStackedWidget(tab);
    listView_ = new DebtCustomerListView(listStack_);
    model_ = new DebtCustomerListModel(this);
    listView_->setModel(model_);
    connect(listView_, &DebtCustomerListView::menuRequested, this,
            [this](int row, const QPoint& at) { showMenu(row, at); });
    // The row is resolved at the moment of the click and may no longer exist, hence the null test.
    // The coroutine takes the customer by value, so replacing the list while the sheet is open
    // leaves its copy intact.
    connect(listView_, &DebtCustomerListView::paymentRequested, this, [this](int row) {
        if (const PosCustomer* c = model_->customer(row)) {
            startGuarded(this, openPaymentSheet(*c), {}, centralErrorHandler(container_), "debt payment");
        }
    });
    listStack_->addWidget(listView_);
    auto* emptyBox = new QWidget(listStack_);
    auto* emptyColumn = new QVBoxLayout(emptyBox);
    auto* emptyIcon = new QLabel(emptyBox);
    emptyIcon->setPixmap(nelvoIcon(NelvoIconName::people).pixmap(40, 40));
    // Spare height is split 1 to 2 by the two stretches: with 300 pixels left over, 100 go above
    // the icon and 200 below the text.
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(emptyIcon, 0, Qt::AlignHCenter);
    empty_ = NelvoText::label(t.customersDebtmanagementNoCustomersMatchTheCurrentFilters(),
                              NelvoTextStyle::bodyMedium, emptyBox);
    empty_->setObjectName(QStringLiteral("debtEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(empty_);
    emptyColumn->addStretch(2);
    listStack_->addWidget(emptyBox);
    column->addWidget(listStack_, 1);
    return tab;
}

bool DebtManagementPage::mayManage() const {
    return controller_->mayManage();
}

DebtFilter DebtManagementPage::filter() const {
    return controller_->filter();
}

DebtSort DebtManagementPage::sort() const {
    return controller_->sort();
}

// The pointer may be null, which select(), render() and renderTabs() each test for before using
// the list.
const std::shared_ptr<const DebtCustomerList>& DebtManagementPage::customers() const {
    return controller_->list();
}

const DebtPortfolio& DebtManagementPage::portfolio() const {
    return controller_->portfolio();
}

// select() goes first, so the model already holds the new list and its positions when render()
// brings the tabs up.
void DebtManagementPage::customersChanged() {
    select();
    render();
}

// Repaints nothing itself; the page follows when the controller emits customersChanged.
void DebtManagementPage::refresh() {
    controller_->refresh();
}

int DebtManagementPage::tab() const {
    return tabs_->currentIndex();
}

// The bar emits currentChanged, and so causes a render(), only when the index really changes. It
// ignores an index it has no tab for.
void DebtManagementPage::setTab(int tab) {
    tabs_->setCurrentIndex(tab);
}

// Rows first, then chip checks. The full render() is not needed, since a filter changes neither
// the store nor the loading state; setSort() works the same way.
void DebtManagementPage::setFilter(DebtFilter filter) {
    controller_->setFilter(filter);
    select();
    renderTabs();
}

void DebtManagementPage::setSort(DebtSort sort) {
    controller_->setSort(sort);
    select();
    renderTabs();
}

// Goes through the field, so a search set from code takes the same textChanged route as typing.
void DebtManagementPage::setSearch(const QString& text) {
    search_->setText(text);
}

void DebtManagementPage::setTouchedSection(std::optional<int> section) {
    touched_ = section;
    renderTabs();
}

// The one place that fills the model. With no list the model is emptied and the list or
// empty-message choice stays as it was.
void DebtManagementPage::select() {
    if (!controller_->list()) {
        model_->setContent(nullptr, {});
        return;
    }
    // The search text must be in the controller before selection() is read, or the rows would
    // answer the previous text. List and positions are then handed over together, so that a
    // position is not applied to another list.
    controller_->setSearch(search_->text());
    model_->setContent(controller_->list(), controller_->selection());
    // A search that matches nobody shows the empty state at once, not at the next render.
    listStack_->setCurrentIndex(model_->rowCount() > 0 ? 0 : 1);
}

// The pointers come from the model's present content, so use them before the next select()
// replaces it.
std::vector<const PosCustomer*> DebtManagementPage::visibleCustomers() const {
    std::vector<const PosCustomer*> shown;
    for (int row = 0; row < model_->rowCount(); ++row) {
        shown.push_back(model_->customer(row));
    }
    return shown;
}

// Picks exactly one state, tested in this order: no store, loading, error, tabs. The tabs are
// filled only when the earlier tests have all let the call through.
void DebtManagementPage::render() {
    if (!container_) {
        return;
    }
    if (!controller_->storeId()) {
        gate_->setCurrentWidget(noStoreText_);
        return;
    }
    gate_->setCurrentIndex(0);
    renderHeader();
    const AsyncValue<std::vector<PosCustomer>>& value = controller_->value();
    // The spinner is for the first load only. During a refresh with a list already held, this test
    // fails and so does the error test, because the value is loading, and the old list stays on
    // screen.
    if (!controller_->started() || (!controller_->list() && !value.hasError())) {
        content_ = Content::loading;
        body_->setCurrentIndex(0);
        return;
    }
    // An error takes over only once loading has ended, and then it replaces the tabs even if an
    // older list is still held.
    if (value.hasError() && !value.isLoading()) {
        content_ = Content::error;
        errorText_->setText(NelvoErrorText::of(this, value.error()));
        body_->setCurrentWidget(errorText_);
        return;
    }
    content_ = Content::tabs;
    body_->setCurrentWidget(tabPages_);
    renderTabs();
}

// The label is asked for only above 840 pixels: at 841 it shows, at 840 it does not.
void DebtManagementPage::renderHeader() {
    setOperationsHeaderButtonLabelled(refreshButton_, localizationsOf(this).commonRefresh(), width() > 840);
}

// Fills only the current tab. The other two keep what they last had until they are picked, when
// currentChanged leads back here through render().
void DebtManagementPage::renderTabs() {
    const std::shared_ptr<const DebtCustomerList>& list = controller_->list();
    if (!list || !container_) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    const FormatContext format = customersFormat(this, container_);
    // QTabBar reports -1 when it has no current tab, hence the lower bound.
    tabPages_->setCurrentIndex(std::clamp(tabs_->currentIndex(), 0, 2));
    switch (tabs_->currentIndex()) {
        case overviewTab:
            overview_->setContent(list, portfolio(), format, touched_);
            break;
        case analyticsTab:
            analytics_->setContent(list, portfolio(), container_->read(debtPaymentsProvider), format);
            break;
        default: {
            // The counts belong to the list and not to the selection, so typing a search leaves
            // the numbers on the chips alone.
            const DebtFilterCounts& counts = list->counts();
            chips_[0]->setText(t.customersDebtmanagementAllValue(qint64(counts.all)));
            chips_[1]->setText(t.customersDebtmanagementInDebtValue(qint64(counts.inDebt)));
            chips_[2]->setText(t.customersDebtmanagementOverdueValue(qint64(counts.overdue)));
            // The chips form no exclusive group, so each one is set here to keep exactly one
            // checked.
            for (int i = 0; i < 3; ++i) {
                chips_[std::size_t(i)]->setChecked(int(filter()) == i);
            }
            sortPicker_->setCurrentIndex(int(sort()));
            listView_->cardDelegate()->setFormat(format);
            // Compared first, so that an ordinary render does not refill the model; only a change
            // of rights does. select() never calls renderTabs(), so there is no loop.
            if (listView_->cardDelegate()->mayManage() != mayManage()) {
                // The cards change height with their actions: laid out again.
                listView_->cardDelegate()->setMayManage(mayManage());
                select();
            }
            break;
        }
    }
}

// Of the parts this page lays out by hand, only the header depends on the width, so the tabs are
// not refilled while the window is dragged.
void DebtManagementPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (container_) {
        renderHeader();
    }
}

// The row may have gone since the click, which gives null. Rights are tested here and again inside
// each action, because they can change while the menu is open.
void DebtManagementPage::showMenu(int row, const QPoint& at) {
    const PosCustomer* c = model_->customer(row);
    if (!c || !mayManage()) {
        return;
    }
    const AppLocalizations& t = localizationsOf(this);
    // A copy, because popup() returns at once and the list may be replaced while the menu is open,
    // which could leave c dangling. Each action captures its own copy in turn.
    const PosCustomer customer = *c;
    auto* menu = new QMenu(this);
    // The menu outlives this call, so it is on the heap and deletes itself on closing; otherwise
    // every opened menu would stay with the page as a child.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(t.customersDebtmanagementRecordPayment(), this, [this, customer] {
        startGuarded(this, openPaymentSheet(customer), {}, centralErrorHandler(container_), "debt payment");
    });
    // With a debt of zero or less there is nothing to write off, so the entry is left out.
    if (customer.debtBalanceMinor > 0) {
        QAction* writeOffAction =
            menu->addAction(t.customersDebtmanagementWriteOffDebt(), this, [this, customer] {
                startGuarded(this, writeOff(customer), {}, centralErrorHandler(container_), "debt write-off");
            });
        writeOffAction->setObjectName(QStringLiteral("writeoff"));
    }
    menu->addAction(t.commonEdit(), this, [this, customer] { openEditor(customer); });
    menu->popup(at);
}

// Does nothing without the right or a store. After the wait only self is used, since the page may
// have been deleted while the sheet was open, and the list is read again only when a payment was
// recorded.
QCoro::Task<void> DebtManagementPage::openPaymentSheet(PosCustomer customer) {
    if (!mayManage() || !controller_->storeId()) {
        co_return;
    }
    QPointer<DebtManagementPage> self(this);
    QCoro::Task<bool> showing = openPaymentSheet_(this, *container_, std::move(customer));
    const bool recorded = co_await std::move(showing);
    if (recorded && self) {
        self->refresh();
    }
}

QCoro::Task<void> DebtManagementPage::writeOff(PosCustomer customer) {
    if (!mayManage() || !controller_->storeId()) {
        co_return;
    }
    QPointer<DebtManagementPage> self(this);
    QCoro::Task<bool> asking = confirmWriteOff_(this, QString::fromStdString(customer.name));
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !self) {
        if (self) {
            emit self->writeOffFinished(false);
        }
        co_return;
    }
    ProviderContainer* container = container_;
    // Taken before the customer is moved into the controller call, because the toast needs the
    // name afterwards.
    const QString name = QString::fromStdString(customer.name);
    QCoro::Task<DebtChangeResult> running = controller_->writeOff(std::move(customer));
    const DebtChangeResult result = co_await std::move(running);
    if (!self) {
        co_return;
    }
    // One message at most: a refusal has its own text and comes first, a failure goes to the
    // central handler, and the success toast appears only when there is neither.
    if (result.refusal) {
        NelvoToast::error(this, debtChangeRefusalText(this, *result.refusal));
    } else if (result.failure) {
        centralErrorHandler(container)(result.failure);
    } else {
        NelvoToast::success(this, localizationsOf(this).customersDebtmanagementDebtWrittenOffForValue(name));
    }
    emit writeOffFinished(result.done);
}

// The store id is copied once, so the check and the sheet use the same store.
void DebtManagementPage::openEditor(PosCustomer customer) {
    const std::optional<std::string> store = controller_->storeId();
    if (!mayManage() || !store) {
        return;
    }
    ProviderContainer* container = container_;
    // The container of the moment, so the save completes even when the page has gone.
    CustomerEditorSheet::SaveAction save = customerSaveAction(container->read(posRepositoryProvider));
    QPointer<DebtManagementPage> self(this);
    QCoro::Task<bool> showing =
        showCustomerEditorSheet(this, *container, *store, container->read(activeBranchIdProvider),
                                std::move(customer), std::move(save));
    // The result is ignored: the list is read again after a cancelled edit as well as after a
    // save. The page is reached through self because it may have closed before the sheet does.
    startGuarded<bool>(this, std::move(showing), [self](bool) {
        if (self) {
            self->refresh();
        }
    });
}

namespace {

// Nothing refers to this constant by name; constructing it during static initialisation ties the
// page name to its factory. The page is made without a parent, so the caller takes it over.
const PageRegistration kDebtManagementPage{"DebtManagementPage", [](const PageContext& context) -> QWidget* {
                                               return new DebtManagementPage(context.container);
                                           }};

}  // namespace

}  // namespace nelvo
