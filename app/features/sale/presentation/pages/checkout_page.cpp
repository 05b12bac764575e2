/*
 * Shows one of three panes for the open cart: a busy bar, a card with a way back to the sale
 * screen, or the checkout sheet. refresh() picks the pane, once at construction and again when the
 * cart or the session changes. The sheet, its model, its fiscal checks and the session they were
 * built for are set and dropped together, so a set sheet pointer means the model is there too.
 * Slower work runs as coroutines handed to the model's detach; the two written here hold the model
 * by shared pointer and ask shown() after a wait, since the page may have moved on.
 */
#include "features/sale/presentation/pages/checkout_page.h"

#include "core/access/access_control.h"
#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/state/state.h"
#include "core/time/one_shot_timer.h"
#include "features/customers/presentation/widgets/customer_picker_dialog.h"
#include "features/sale/domain/checkout_document_type.h"
#include "features/sale/presentation/checkout/checkout_completion.h"
#include "features/sale/presentation/checkout/checkout_fiscal_checks.h"
#include "features/sale/presentation/checkout/checkout_sheet_model.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_logger.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/pages/checkout_page_ports.h"
#include "features/sale/presentation/widgets/checkout_sheet.h"
#include "features/sale/presentation/widgets/pane_status_card.h"
#include "features/sale/presentation/widgets/pos_screen_services.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/domain/store_fiscal_authority.h"
#include "settings/presentation/store_config_provider.h"

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// A task of the sheet that refreshes the cart's products from the service first; a failure of
// that refresh changes nothing about what follows.
QCoro::Task<void> initialiseSheet(ProviderContainer* container, std::shared_ptr<CheckoutSheetModel> model,
                                  bool refreshProducts) {
    // The refresh comes before initialise() so that the model starts from refreshed products. A
    // cart changed by it reaches the model through the page's cart listener, not through this
    // coroutine.
    if (refreshProducts) {
        bool refreshed = true;
        try {
            QCoro::Task<void> refreshing =
                container->notifier(cartControllerProvider)->refreshCartProductSnapshotsFromRemote();
            co_await std::move(refreshing);
        } catch (...) {
            // The checkout goes on with the products the cart holds.
            posLogger().warning("checkout_cart_products_refresh_failed", nullptr,
                                errorText(std::current_exception()));
            refreshed = false;
        }
        (void)refreshed;
    }
    // The wait above lasts as long as the service takes, and the sheet may have been dropped by
    // then.
    if (!model->shown()) {
        co_return;
    }
    QCoro::Task<void> initialising = model->initialise();
    co_await std::move(initialising);
}

// Whether a new session value leaves the sheet as it is: a revalidation that only refreshes the
// session's records must not throw away what the cashier entered.
bool sameForTheSheet(const std::optional<AppSession>& a, const std::optional<AppSession>& b) {
    // Two missing sessions count as the same, one missing as a change, so signing in or out
    // rebuilds the sheet.
    if (!a || !b) {
        return a.has_value() == b.has_value();
    }
    // Compares the token, the place of sale and the rights. A cashier who gains one permission
    // code gets a new sheet, while a session that differs only in other fields keeps the old one.
    return a->token == b->token && a->store == b->store && a->branch == b->branch &&
           a->user.permissionCodes == b->user.permissionCodes && a->user.roleCodes == b->user.roleCodes;
}

// The customer the cashier picks goes to the cart; the sheet sees it as a replaced cart.
QCoro::Task<void> pickAndAssign(ProviderContainer* container, CustomerPicker picker,
                                CustomerPickerRequest request, std::shared_ptr<CheckoutSheetModel> model) {
    // The arguments are taken by value because this coroutine is still waiting after
    // pickCustomer() has returned; references to that method's locals would dangle at the first
    // suspension.
    QCoro::Task<std::optional<PosCustomer>> picking = picker(std::move(request));
    std::optional<PosCustomer> chosen = co_await std::move(picking);
    // An empty answer leaves the cart's customer as it was; it does not clear it. A choice that
    // arrives after the sheet has gone is dropped as well.
    if (!chosen || !model->shown()) {
        co_return;
    }
    QCoro::Task<void> assigning =
        container->notifier(cartControllerProvider)->assignCustomer(std::move(chosen));
    co_await std::move(assigning);
}

}  // namespace

// Builds the two panes that live as long as the page. The sheet is added to the stack later, by
// showSheet(), and can be replaced many times. The closing refresh() chooses the first pane from
// what the providers hold now, without waiting for a change.
CheckoutPage::CheckoutPage(ProviderContainer* container, CheckoutPageHooks hooks, QWidget* parent)
    : QWidget(parent), container_(container), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("checkoutPage"));
    // The tendered amounts typed here survive a change of language; the page is not built again.
    setProperty("nelvoFollowsLanguage", true);
    stack_ = new QStackedLayout(this);

    loading_ = new QWidget(this);
    auto* loadingLayout = new QVBoxLayout(loading_);
    auto* spinner = new QProgressBar(loading_);
    spinner->setObjectName(QStringLiteral("checkoutLoading"));
    // A range of 0 to 0 turns the bar into a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedWidth(160);
    loadingLayout->addStretch(1);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    loadingLayout->addStretch(1);
    stack_->addWidget(loading_);

    cardHost_ = new QWidget(this);
    auto* cardLayout = new QVBoxLayout(cardHost_);
    stateCard_ = new PaneStatusCard(cardHost_);
    stateCard_->setObjectName(QStringLiteral("checkoutStateCard"));
    stateCard_->setMaximumWidth(520);
    cardLayout->addStretch(1);
    cardLayout->addWidget(stateCard_, 0, Qt::AlignHCenter);
    cardLayout->addStretch(1);
    stack_->addWidget(cardHost_);

    container_->listen(cartControllerProvider, this, [this](const AsyncValue<PosCart>&) { refresh(); });
    container_->listen(signedInSessionProvider, this,
                       [this](const std::optional<AppSession>&) { refresh(); });
    refresh();
}

CheckoutPage::~CheckoutPage() = default;

// Reuses the one card and gives it a new back button on each call, so the label is in the language
// in use at that moment. Without a navigate hook the button does nothing.
void CheckoutPage::showStateCard(const QString& glyph, const QString& title, const QString& message) {
    const AppLocalizations& l10n = localizationsOf(this);
    auto* back = new QPushButton(QStringLiteral("\u2190 ") + l10n.posCoreCheckoutBackToPos());
    back->setObjectName(QStringLiteral("checkoutBackToPos"));
    connect(back, &QPushButton::clicked, this, [this] {
        if (hooks_.navigate) {
            hooks_.navigate(QStringLiteral("/pos"));
        }
    });
    stateCard_->show(glyph, title, message, {back});
    stack_->setCurrentWidget(cardHost_);
}

void CheckoutPage::dropSheet() {
    if (!sheet_) {
        return;
    }
    stack_->removeWidget(sheet_);
    // Its destruction disposes the model and the checks: late answers then change nothing.
    sheet_->deleteLater();
    // deleteLater() keeps the widget alive until control is back in the event loop, so a drop that
    // began in one of the sheet's own handlers does not destroy it while that handler runs. The
    // members are cleared at once, so code running in between finds no sheet.
    sheet_ = nullptr;
    model_.reset();
    fiscal_.reset();
    sheetSession_.reset();
}

void CheckoutPage::refresh() {
    const AppLocalizations& l10n = localizationsOf(this);
    const AsyncValue<PosCart> state = container_->read(cartControllerProvider);
    const PosCart* cart = state.valueOrNull();
    // The value is tested before the error, so the error card appears only when there is no cart
    // to show.
    if (!cart) {
        dropSheet();
        if (state.hasError()) {
            showStateCard(QStringLiteral("\u26A0"), l10n.posCoreCheckoutCouldNotLoadCheckout(),
                          NelvoErrorText::of(this, state.error()));
        } else {
            stack_->setCurrentWidget(loading_);
        }
        return;
    }
    // Only the lines count: a cart with a customer but no products gets the card too.
    if (cart->lines.empty()) {
        dropSheet();
        showStateCard(QStringLiteral("\U0001F6D2"), l10n.posCoreCheckoutNoActiveCart(),
                      l10n.posAddProductsToStart());
        return;
    }
    showSheet(*cart);
}

void CheckoutPage::showSheet(const PosCart& cart) {
    const std::optional<AppSession> session = container_->read(signedInSessionProvider);
    // The common path when a cart changes: the model takes the new cart and the widget stays, with
    // what was typed in it. sheetSession_ is left alone here, so later sessions are still compared
    // with the one the sheet was built for.
    if (sheet_ && sameForTheSheet(session, sheetSession_)) {
        model_->replaceCart(cart);
        return;
    }
    dropSheet();
    // Read once for each sheet. The page does not listen to this provider, so a new document type
    // takes effect with the next sheet built.
    const std::string documentType = container_->read(checkoutDocumentTypeProvider);
    CheckoutSheetSetup setup;
    setup.cart = cart;
    setup.documentType = documentType;
    setup.hasSession = session.has_value();
    // Without a session the sheet still opens, but each right that depends on one is false, here
    // and in the inputs below.
    setup.methodAccess =
        PaymentMethodAccess{.canUseCredit = session && canUseCredit(*session),
                            .canUsePrepaidBalance = session && canUsePrepaidBalance(*session),
                            .hasCustomer = cart.customer.has_value()};
    setup.discountName = localizationsOf(this).orderDiscount().toStdString();
    model_ = CheckoutSheetModel::create(
        std::move(setup), checkoutSheetPorts(container_, session, documentType), makeQtOneShotTimer());
    fiscal_ = CheckoutFiscalChecks::create(cart, checkoutFiscalPorts(container_));
    sheetSession_ = session;

    CheckoutSheetInputs inputs;
    inputs.model = model_;
    inputs.fiscal = fiscal_;
    inputs.canApplyDiscounts = session && canApplyDiscounts(*session);
    inputs.canApplyFees = session && canApplyFees(*session);
    // The relief and buyer TIN cards are the Malawi authority's checks: another country's shop has
    // no use for them.
    const bool malawi = underMalawiRevenueAuthority(container_->read(activeStoreScopeProvider));
    inputs.canApplyVat5Relief = malawi && session && canApplyVat5Relief(*session);
    inputs.canApplyTinAuthorization = malawi && session && canApplyTinAuthorization(*session);
    // These callbacks hold the bare page pointer. They rest on the sheet being a child of the
    // page, which is destroyed with it at the latest.
    inputs.onConfirm = [this] { confirm(); };
    inputs.onPickCustomer = [this] { pickCustomer(); };
    sheet_ = new CheckoutSheet(std::move(inputs), posScreenServicesFor(container_), this);
    stack_->addWidget(sheet_);
    stack_->setCurrentWidget(sheet_);

    // After the first frame, while the sheet is still the one shown.
    const bool refreshProducts = session.has_value();
    // The sheet is the timer's context object, so nothing is called if it is destroyed first. The
    // lambda takes its own copy of the model pointer, because model_ may belong to a newer sheet
    // by the time it runs.
    QTimer::singleShot(0, sheet_, [container = container_, model = model_, refreshProducts] {
        model->detach(initialiseSheet(container, model, refreshProducts));
    });
}

void CheckoutPage::confirm() {
    if (!model_) {
        return;
    }
    CheckoutFlowHooks flow;
    // The top-level window, not this page: the dialog after the sale needs a parent that is still
    // there once the page has been replaced.
    flow.window = window();
    flow.navigate = hooks_.navigate;
    // The submit works with the session the sheet was built for, the same one its rights and ports
    // came from.
    CheckoutSubmitPorts ports = checkoutSubmitPorts(container_, sheetSession_, std::move(flow));
    // Not tied to the page: once the sale is stored the rest runs to its end.
    model_->detach(submitCheckout(model_, fiscal_, std::move(ports)));
}

void CheckoutPage::pickCustomer() {
    const std::optional<std::string> storeId = container_->read(activeStoreIdProvider);
    // Customers are picked within a store, so without an active store no picker opens. The model
    // is needed for the current customer and to carry the task.
    if (!storeId || storeId->empty() || !model_) {
        return;
    }
    CustomerPickerRequest request;
    request.storeId = storeId;
    request.branchId = container_->read(activeBranchIdProvider);
    request.current = model_->cart().customer;
    request.canCreateCustomers = canCreateCustomers(container_->read(signedInSessionProvider));
    const CustomerPicker picker = customerPickerOver(this, *container_);
    QCoro::Task<void> picking = pickAndAssign(container_, picker, std::move(request), model_);
    model_->detach(std::move(picking));
}

}  // namespace nelvo
