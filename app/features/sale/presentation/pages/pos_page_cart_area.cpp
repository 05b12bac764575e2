/*
 * Binds the cart pane to the state container: provider changes come in through refresh(), and what
 * the user does in the pane goes out through PosCartActions. refresh() picks one of three stacked
 * views, the loading placeholder, the failure card or the pane, and hands the pane a fresh set of
 * inputs. The shortcut methods reach the same actions without passing through the pane. A change
 * of language or format replaces the pane on a later event loop turn, after which refresh() fills
 * the new one.
 */
#include "features/sale/presentation/pages/pos_page_cart_area.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "core/format/number_format.h"
#include "core/state/provider_container.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/pages/pos_page_cart_line_sheets.h"
#include "features/sale/presentation/widgets/pane_status_card.h"
#include "features/sale/presentation/widgets/product_customization_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "settings/presentation/format_context_provider.h"

#include <QCoroSignal>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>

namespace nelvo {
namespace {

// Resolves to true only when the clear button was clicked; cancelling gives false. Both pointers
// are QPointers because the coroutine is suspended while the dialog is open: if the box is
// destroyed in the meantime, `box` reads null and the answer is false. The clear button is the
// default, so Enter confirms.
QCoro::Task<bool> confirmClearCart(QPointer<QWidget> parent) {
    const AppLocalizations& l10n = localizationsOf(parent.data());
    QPointer<QMessageBox> box = new QMessageBox(parent.data());
    box->setObjectName(QStringLiteral("clearCartDialog"));
    box->setWindowTitle(l10n.posClearCart());
    box->setText(l10n.posClearCartConfirm());
    box->addButton(l10n.commonCancel(), QMessageBox::RejectRole);
    QPushButton* clear = box->addButton(l10n.commonClear(), QMessageBox::AcceptRole);
    box->setDefaultButton(clear);
    co_await showInWindowUntilFinished(parent.data(), box.data());
    co_return box && box->clickedButton() == clear;
}

}  // namespace

// The order matters here: the hooks are complete before they are moved into actions_, the format
// is stored before buildPane() reads it, and pane_ exists before the closing refresh() uses it.
PosCartArea::PosCartArea(ProviderContainer& container, PosCartAreaHooks hooks, QWidget* parent)
    : QWidget(parent), container_(container), hooks_(std::move(hooks)) {
    setObjectName(QStringLiteral("posCartArea"));
    stack_ = new QStackedLayout(this);
    loading_ = new CartPaneLoading(this);
    failure_ = new PaneStatusCard(this);
    stack_->addWidget(loading_);
    stack_->addWidget(failure_);

    // The hooks are kept by the shared PosCartActions, which can outlive this widget if someone
    // else holds it. With a QPointer, screenShown then answers false and afterFrame drops its
    // work.
    QPointer<QWidget> self(this);
    const PosScreenServices services = hooks_.services;
    PosCartActionHooks actionHooks;
    actionHooks.screenShown = [self] { return self && self->isVisible(); };
    // The texts of the language shown when the notice comes, not of the one at start.
    actionHooks.notices.outOfStock = [self, services] {
        const AppLocalizations& texts = localizationsOf(self.data());
        services.warn(texts.outOfStock(), texts.outOfStockMsg());
    };
    actionHooks.notices.stockLimitReached = [self, services](double maximum) {
        const AppLocalizations& texts = localizationsOf(self.data());
        services.warn(texts.stockLimitReached(),
                      texts.stockLimitReachedMsg(formatQuantity(services.format, maximum)));
    };
    // Copied before actionHooks is moved away, so the pane's own stock limit report shows the same
    // notice as the actions do.
    stockLimitNotice_ = actionHooks.notices.stockLimitReached;
    actionHooks.notices.cartAdjusted = [self, services] {
        const AppLocalizations& texts = localizationsOf(self.data());
        services.warn(texts.posCorePosCartAdjusted(),
                      texts.posCorePosSomeQuantitiesWereReducedToMatchAvailableStockFor());
    };
    actionHooks.confirmClear = [self] { return confirmClearCart(self); };
    actionHooks.configure = productCustomizationConfigurator(this, container_, services);
    actionHooks.pickCustomer = hooks_.pickCustomer;
    actionHooks.navigate = hooks_.navigate;
    actionHooks.afterFrame = [self](std::function<void()> work) {
        if (self) {
            QTimer::singleShot(0, self.data(), std::move(work));
        }
    };
    actions_ = std::make_shared<PosCartActions>(container_, std::move(actionHooks));

    // The pane is made with its format: a new one builds it again, after the change has reached
    // every listener (the language switch replaces it the same way).
    hooks_.services.format = container_.read(formatContextProvider);
    buildPane();
    followFormat(container_, this, [this](const FormatContext& format) {
        if (format == hooks_.services.format) {
            return;
        }
        hooks_.services.format = format;
        // The flag is shared with changeEvent(): a language and a format change arriving before
        // the timer fires lead to one replacement. The format is stored above in either case, so
        // the pending replacement picks up the latest one.
        if (!paneReplacementDue_) {
            paneReplacementDue_ = true;
            QTimer::singleShot(0, this, [this] { replacePane(); });
        }
    });
    const auto redraw = [this](const auto&) { refresh(); };
    container_.listen(cartControllerProvider, this, redraw, false);
    container_.listen(selectedCartLineIdProvider, this, redraw, false);
    container_.listen(checkoutDocumentTypeProvider, this, redraw, false);
    refresh();
}

void PosCartArea::buildPane() {
    pane_ = new CartPane(hooks_.services.format, this);
    // Index 1 puts the pane between loading (0) and failure (2). During a replacement the new pane
    // takes 1 and pushes the old one to 2 and the failure card to 3, which is why views are
    // selected by pointer and not by index.
    stack_->insertWidget(1, pane_);
    if (hooks_.shortcutHint) {
        const AppLocalizations& texts = localizationsOf(this);
        hooks_.shortcutHint(pane_->customerButton(), "pos.customer_select", texts.posCorePosAssignCustomer());
        hooks_.shortcutHint(pane_->checkoutButton(), "pos.checkout", texts.checkoutTitle());
    }
}

void PosCartArea::replacePane() {
    // Cleared first, so that a change arriving from here on can schedule another replacement.
    paneReplacementDue_ = false;
    const bool shown = stack_->currentWidget() == pane_;
    CartPane* old = pane_;
    buildPane();
    // The new pane becomes current before the old one leaves the stack; otherwise the layout would
    // choose some other view itself when its current widget is removed.
    if (shown) {
        stack_->setCurrentWidget(pane_);
    }
    stack_->removeWidget(old);
    old->hide();
    old->deleteLater();
    // A newly built pane has no inputs yet; this supplies the cart, the callbacks and the layout
    // state.
    refresh();
}

void PosCartArea::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // After the event has gone through every widget: the old pane is among them.
    if (event->type() == QEvent::LanguageChange && !paneReplacementDue_) {
        paneReplacementDue_ = true;
        QTimer::singleShot(0, this, [this] { replacePane(); });
    }
}

void PosCartArea::run(QCoro::Task<void> task) {
    startGuarded(this, std::move(task), {}, hooks_.services.reportError, "cart.action");
}

void PosCartArea::setLayoutState(bool expanded, bool narrowLayout) {
    // Told on every layout pass, also each frame of a split animation.
    if (expanded == expanded_ && narrowLayout == narrow_) {
        return;
    }
    expanded_ = expanded;
    narrow_ = narrowLayout;
    refresh();
}

// Falls back to an empty cart while none is known, so the shortcuts can be used before loading has
// finished.
PosCart PosCartArea::shownCart() const {
    const AsyncValue<PosCart> cart = container_.read(cartControllerProvider);
    return cart.valueOrNull() ? *cart.valueOrNull() : PosCart::empty();
}

void PosCartArea::stepSelectedLine(double step) {
    run(actions_->adjustSelectedLineQuantity(shownCart(), step));
}

void PosCartArea::removeSelectedLine() {
    run(actions_->removeSelectedLine(shownCart()));
}

void PosCartArea::addProduct(const PosProduct& product) {
    run(actions_->addProduct(product, container_.read(activeBranchIdProvider)));
}

void PosCartArea::pickCustomer() {
    const AsyncValue<PosCart> cart = container_.read(cartControllerProvider);
    run(actions_->assignCustomer(container_.read(activeStoreIdProvider),
                                 container_.read(activeBranchIdProvider),
                                 cart.valueOrNull() ? cart.valueOrNull()->customer : std::nullopt));
}

void PosCartArea::clearCart() {
    run(actions_->clearCart());
}

void PosCartArea::checkout() {
    actions_->checkout(shownCart());
}

bool PosCartArea::cartKnown() const {
    return container_.read(cartControllerProvider).valueOrNull() != nullptr;
}

void PosCartArea::showLoadFailure(const std::exception_ptr& error) {
    const AppLocalizations& l10n = localizationsOf(this);
    // One button for as long as the failure lasts: the container's own retries redraw the card
    // each time they fail again, and a button replaced under the pointer would swallow the press.
    if (!retry_) {
        retry_ = new QPushButton(nelvoIcon(NelvoIconName::refresh), QString());
        retry_->setObjectName(QStringLiteral("cartRetryButton"));
        retry_->setProperty("nelvoRole", QStringLiteral("outlined"));
        connect(retry_, &QPushButton::clicked, this,
                [this] { container_.invalidate(cartControllerProvider); });
    }
    // Set on each call, since the button is kept while the language may change.
    retry_->setText(l10n.posCorePoscamerascannerTryAgain());
    failure_->show(QStringLiteral("!"), l10n.posCorePosCouldNotLoadCart(), NelvoErrorText::of(this, error),
                   {retry_.data()});
    stack_->setCurrentWidget(failure_);
}

void PosCartArea::refresh() {
    const AsyncValue<PosCart> value = container_.read(cartControllerProvider);
    // The flag is updated before the signal, so a refresh() triggered by a listener does not
    // announce the same change twice. A cart already loaded at construction is announced before
    // the creator can connect; cartKnown() gives that initial state.
    if (const bool known = value.valueOrNull() != nullptr; known != cartKnown_) {
        cartKnown_ = known;
        emit cartKnownChanged(known);
    }
    // The value is tested before the error: a failure that still carries an earlier cart leaves
    // the pane up, and the failure card appears only when there is no cart to show.
    if (!value.valueOrNull()) {
        if (value.hasError()) {
            showLoadFailure(value.error());
        } else {
            stack_->setCurrentWidget(loading_);
        }
        return;
    }
    const PosCart cart = *value.valueOrNull();
    // Runs before the selected id is read below, so the pane receives the selection as the sync
    // leaves it.
    actions_->syncSelectedCartLine(cart);
    CartPaneInputs in;
    in.cart = cart;
    in.selectedLineId = container_.read(selectedCartLineIdProvider);
    in.documentType = container_.read(checkoutDocumentTypeProvider);
    // Callbacks that capture `cart` hold their own copy and work on the cart the pane was drawn
    // with. A cart change brings another refresh(), which replaces them.
    in.maxQuantityOfLine = [this, cart](const CartLine& line) {
        return actions_->maxQuantityForLine(cart, line);
    };
    in.selectLine = [this](const std::string& id) { actions_->selectLine(id); };
    in.setDocumentType = [this, cart](const std::string& type) {
        run(actions_->setDocumentType(cart, type));
    };
    in.editLine = [this](QWidget* context, const CartLine& line) {
        showCartLineEditSheet(
            context, container_, line, container_.read(activeBranchIdProvider),
            [this, id = line.id](ProductConfigurationChoice choice) {
                return actions_->updateLineConfiguration(id, std::move(choice));
            },
            hooks_.services);
    };
    in.showLineDetails = [this](QWidget* context, const CartLine& line) {
        showCartLineSheet(context, line, hooks_.services.format);
    };
    in.pickCustomer = [this] { pickCustomer(); };
    in.clearCustomer = [this] { run(actions_->clearCustomer()); };
    in.checkout = [this, cart] { actions_->checkout(cart); };
    in.clearCart = [this] { clearCart(); };
    // Removal is a quantity change to 0.
    in.removeLine = [this, cart](const std::string& id) { run(actions_->changeLineQuantity(cart, id, 0)); };
    in.changeLineQuantity = [this, cart](const std::string& id, double quantity) {
        run(actions_->changeLineQuantity(cart, id, quantity));
    };
    in.reorderLines = [this](int from, int to) { run(actions_->reorderLines(from, to)); };
    in.showStockLimit = stockLimitNotice_;
    in.toggleHistory = hooks_.toggleHistory;
    in.toggleExpand = hooks_.toggleExpand;
    in.expanded = expanded_;
    in.openCustomerDisplay = hooks_.openCustomerDisplay;
    in.openBarcodeScanner = hooks_.openBarcodeScanner;
    in.narrowLayout = narrow_;
    // Outside the narrow layout the drag callbacks stay empty.
    if (narrow_) {
        // Wrapping an empty hook would give a callable that looks set but throws
        // std::bad_function_call when invoked. The other two are passed on unwrapped, so an empty
        // one stays empty. The wrapper drops the argument, as the hook takes none.
        if (hooks_.dragStart) {
            in.dragStart = [start = hooks_.dragStart](double) { start(); };
        }
        in.dragUpdate = hooks_.dragUpdate;
        in.dragEnd = hooks_.dragEnd;
    }
    // The pane is filled before it is made current, so it does not come up with old contents.
    pane_->setInputs(std::move(in));
    stack_->setCurrentWidget(pane_);
}

}  // namespace nelvo
