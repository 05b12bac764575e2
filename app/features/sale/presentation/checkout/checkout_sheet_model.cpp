/*
 * Keeps a checkout's order entries, payment rows and totals in step, pricing locally at once and
 * then asking the service through a delayed preview. An edit drops the service figures it
 * outdates, rebalances the payments, notifies the screen and restarts the one timer. When the
 * timer fires, a detached coroutine takes a new sequence number, sends the settled payments and
 * applies the answer if that number is still the latest. A bootstrap request without payments
 * learns the total first, so that an untouched cash row can follow it. Service totals win over
 * local ones except while a payment field has focus.
 */
#include "features/sale/presentation/checkout/checkout_sheet_model.h"

#include "core/errors/nelvo_api_exception.h"
#include "features/sale/domain/checkout_document_type.h"
#include "features/sale/presentation/controllers/pos_logger.h"

namespace nelvo {

std::shared_ptr<CheckoutSheetModel> CheckoutSheetModel::create(CheckoutSheetSetup setup,
                                                               CheckoutSheetPorts ports,
                                                               std::unique_ptr<OneShotTimer> timer) {
    // The constructor is private, so `std::make_shared` cannot reach it. Shared ownership is
    // required because `shared_from_this()` and `weak_from_this()` are used throughout.
    return std::shared_ptr<CheckoutSheetModel>(
        new CheckoutSheetModel(std::move(setup), std::move(ports), std::move(timer)));
}

CheckoutSheetModel::CheckoutSheetModel(CheckoutSheetSetup setup, CheckoutSheetPorts ports,
                                       std::unique_ptr<OneShotTimer> timer)
    : setup_(std::move(setup)),
      ports_(std::move(ports)),
      timer_(std::move(timer)),
      cart_(setup_.cart),
      paying_(checkoutDocumentTypeRequiresPayment(setup_.documentType)),
      entries_(CheckoutOrderEntries::fromCart(cart_)) {
    // Runs in the body because pricing needs `ports_`, `cart_` and `entries_` already built. A
    // document without payment keeps an empty draft list, which also makes `scheduleServerPreview`
    // return without starting the timer.
    if (paying_) {
        payments_ = CheckoutPaymentDrafts::forPayingCheckout(localGrandTotalMinor());
    }
}

std::int64_t CheckoutSheetModel::localGrandTotalMinor() const {
    // Without a pricing port the stored cart totals serve, or 0 when the cart has none.
    if (ports_.settleAgainstCart) {
        return ports_.settleAgainstCart(previewCart(), {}).totals.grandTotalMinor;
    }
    return cart_.totals ? cart_.totals->grandTotalMinor : 0;
}

void CheckoutSheetModel::dispose() {
    shown_ = false;
    timer_->cancel();
}

void CheckoutSheetModel::changed() {
    if (onChanged) {
        onChanged();
    }
}

void CheckoutSheetModel::detach(QCoro::Task<void> task) {
    // Model and task are parameters, not captures: a coroutine copies its parameters into its
    // frame, while the closure is a temporary that is gone after the first suspension.
    [](std::shared_ptr<CheckoutSheetModel> self, QCoro::Task<void> running) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (...) {
            if (self->ports_.handleError) {
                self->ports_.handleError(std::current_exception());
            }
        }
    }(shared_from_this(), std::move(task));
}

void CheckoutSheetModel::editEntries(const std::function<void(CheckoutOrderEntries&)>& change) {
    // Cleared before `rebalance()`, which would otherwise share out the service's total from
    // before the edit instead of the new local price.
    serverMessage_.reset();
    serverTotals_.reset();
    change(entries_);
    rebalance();
    changed();
    scheduleServerPreview(kEditDelay);
}

void CheckoutSheetModel::editPayments(const std::function<void(CheckoutPaymentDrafts&)>& change,
                                      bool revalidateServer) {
    // Without revalidation the service's totals stay and no timer starts; the preview follows when
    // the field loses focus.
    if (revalidateServer) {
        serverMessage_.reset();
        serverTotals_.reset();
    }
    change(payments_);
    rebalance();
    changed();
    if (revalidateServer) {
        scheduleServerPreview(kEditDelay);
    }
}

void CheckoutSheetModel::setPaymentFocus(std::size_t index, bool amountFocused, bool tenderedFocused) {
    if (!shown_) {
        return;
    }
    payments_.setFocus(index, amountFocused, tenderedFocused);
    const bool focused = payments_.anyFieldFocused();
    // Moving from one payment field to another leaves the combined focus unchanged, so it neither
    // notifies nor starts a preview.
    if (focused == paymentFieldFocused_) {
        return;
    }
    paymentFieldFocused_ = focused;
    if (focused) {
        serverMessage_.reset();
    }
    changed();
    if (!focused) {
        scheduleServerPreview(kSettleDelay);
    }
}

void CheckoutSheetModel::replaceCart(PosCart cart) {
    if (cart == cart_) {
        return;
    }
    // `entries_` is not rebuilt, so the discount, fees and note typed in the sheet still lie over
    // the new cart in `previewCart()`.
    cart_ = std::move(cart);
    serverMessage_.reset();
    serverTotals_.reset();
    if (paying_ && !payments_.touched()) {
        // Until the service answers (offline it never does) the untouched payment shows what the
        // sale costs as priced here.
        payments_.syncUntouchedSingleCash(localGrandTotalMinor());
    }
    changed();
    if (!paying_) {
        return;
    }
    // Touched payments are kept and checked as they stand; untouched ones may have to move to a
    // new total, which the bootstrap asks for first.
    if (payments_.touched()) {
        scheduleServerPreview(Ms{0});
    } else {
        scheduleBootstrap();
    }
}

void CheckoutSheetModel::scheduleServerPreview(Ms delay) {
    // Cancelled even when the conditions below then refuse a new start, so a preview planned for
    // an earlier state cannot fire.
    timer_->cancel();
    if (!setup_.hasSession || cart_.lines.empty() || paymentFieldFocused_ || payments_.drafts().empty()) {
        return;
    }
    // The model owns the timer, so a strong pointer in the callback would form a cycle and keep
    // both alive.
    std::weak_ptr<CheckoutSheetModel> weak = weak_from_this();
    timer_->start(delay, [weak] {
        if (auto self = weak.lock()) {
            self->detach(self->runServerPreview());
        }
    });
}

void CheckoutSheetModel::scheduleBootstrap() {
    timer_->cancel();
    std::weak_ptr<CheckoutSheetModel> weak = weak_from_this();
    timer_->start(kBootstrapDelay, [weak] {
        auto self = weak.lock();
        if (self && self->shown_) {
            // `detach` takes a `Task<void>`, so this coroutine drops the bool; its parameter holds
            // the model while it runs.
            self->detach([](std::shared_ptr<CheckoutSheetModel> model) -> QCoro::Task<void> {
                QCoro::Task<bool> bootstrapping = model->bootstrapServerTotals();
                co_await std::move(bootstrapping);
            }(self));
        }
    });
}

bool CheckoutSheetModel::answerIsCurrent(std::uint64_t sequence) const {
    return shown_ && !submitting_ && previewSequence_ == sequence && !paymentFieldFocused_;
}

QCoro::Task<void> CheckoutSheetModel::runServerPreview() {
    auto self = shared_from_this();
    if (!setup_.hasSession || !shown_ || paymentFieldFocused_) {
        co_return;
    }
    // Taken before the check for empty payments, so even a run that sends nothing outdates a
    // request already in flight.
    const std::uint64_t sequence = ++previewSequence_;
    const PosCart preview = previewCart();
    const CheckoutPaymentResolution settled =
        ports_.settleAgainstCart(preview, draftPayments(payments_.drafts()));
    if (preview.lines.empty() || settled.payments.empty()) {
        co_return;
    }
    PosCheckoutPreview answer;
    std::exception_ptr refusal;
    try {
        // Each task a named local before it is awaited (GCC 12 and temporaries across a suspension).
        QCoro::Task<PosCheckoutPreview> asking = ports_.requestPreview(preview, settled.payments);
        answer = co_await std::move(asking);
    } catch (const NelvoApiException&) {
        // Kept for later because `co_await` is not allowed inside a handler, and the bootstrap
        // below needs it. Other exception types leave the coroutine and reach `handleError`
        // through `detach`.
        refusal = std::current_exception();
    }
    if (refusal) {
        if (!answerIsCurrent(sequence)) {
            co_return;
        }
        std::optional<std::string> message = serverErrorMessage(refusal);
        if (!message) {
            co_return;
        }
        // The service found more allocated than the sale costs, so its total is asked for without
        // payments. A successful bootstrap has already stored new totals, cleared the message and
        // scheduled another preview.
        if (isStaleAllocationMessage(message)) {
            QCoro::Task<bool> bootstrapping = bootstrapServerTotals();
            if (co_await std::move(bootstrapping)) {
                co_return;
            }
        }
        serverMessage_ = std::move(message);
        serverTotals_.reset();
        changed();
        co_return;
    }
    if (!answerIsCurrent(sequence)) {
        co_return;
    }
    // If the cash row moved, this answer was given for the old amount and is discarded. With a row
    // of 10000 and an answer of 10500, the row becomes 10500 and a second preview is sent 100 ms
    // later; if that also answers 10500, nothing moves and its totals are stored.
    const bool moved = payments_.syncUntouchedSingleCash(answer.totals.grandTotalMinor);
    serverTotals_ = moved ? std::nullopt : std::optional<CartTotals>(answer.totals);
    serverMessage_ = moved ? std::nullopt : answer.firstError();
    rebalance();
    changed();
    if (moved) {
        scheduleServerPreview(kSettleDelay);
    }
}

QCoro::Task<bool> CheckoutSheetModel::bootstrapServerTotals() {
    auto self = shared_from_this();
    if (!setup_.hasSession || !shown_ || cart_.lines.empty()) {
        co_return false;
    }
    const std::uint64_t sequence = ++previewSequence_;
    try {
        QCoro::Task<PosCheckoutPreview> asking =
            ports_.requestPreview(previewCart(), std::vector<CartPayment>());
        const PosCheckoutPreview answer = co_await std::move(asking);
        // `beginConfirmation` raises the sequence too, so an answer arriving after it fails here
        // without a separate check of `submitting_`.
        if (!shown_ || previewSequence_ != sequence) {
            co_return false;
        }
        payments_.syncUntouchedSingleCash(answer.totals.grandTotalMinor);
        // The answer was priced with no payments, so its totals are settled against the current
        // drafts before they are shown.
        serverTotals_ = ports_.settleAgainstTotals(answer.totals, draftPayments(payments_.drafts())).totals;
        serverMessage_.reset();
        rebalance();
        changed();
        scheduleServerPreview(kSettleDelay);
        co_return true;
    } catch (...) {
        // The sheet keeps the totals it computed itself.
        posLogger().warning("checkout_preview_failed", nullptr, errorText(std::current_exception()));
        co_return false;
    }
}

QCoro::Task<void> CheckoutSheetModel::initialise() {
    auto self = shared_from_this();
    if (!shown_ || !paying_) {
        co_return;
    }
    QCoro::Task<bool> bootstrapping = bootstrapServerTotals();
    // A failed bootstrap still leaves a normal preview to try, provided the sheet was not closed
    // during the wait.
    if (!co_await std::move(bootstrapping) && shown_) {
        scheduleServerPreview(kEditDelay);
    }
}

PosCart CheckoutSheetModel::previewCart() const {
    return entries_.previewCart(cart_, setup_.discountName);
}

CheckoutPaymentResolution CheckoutSheetModel::localResolution() const {
    return ports_.settleAgainstCart(previewCart(), draftPayments(payments_.drafts()));
}

std::int64_t CheckoutSheetModel::currentGrandTotalMinor() const {
    // While an amount is being typed the local price counts, even if service totals are held. They
    // are not cleared by focus and count again once it leaves.
    if (!paymentFieldFocused_ && serverTotals_) {
        return serverTotals_->grandTotalMinor;
    }
    return ports_.settleAgainstCart(previewCart(), {}).totals.grandTotalMinor;
}

CartTotals CheckoutSheetModel::shownTotals() const {
    if (!paymentFieldFocused_ && serverTotals_) {
        return *serverTotals_;
    }
    return localResolution().totals;
}

void CheckoutSheetModel::rebalance() {
    payments_.rebalanceFirst(currentGrandTotalMinor());
}

// True while a lone untouched cash row waits for the service's first word: its amount may still
// follow a differing total, so a settlement error now could be premature. A message or totals from
// the service end the wait.
bool CheckoutSheetModel::suppressSettlementValidation() const {
    const auto& drafts = payments_.drafts();
    return setup_.hasSession && !serverTotals_ && !serverMessage_ && !payments_.touched() &&
           drafts.size() == 1 && drafts.front().method == "cash";
}

std::optional<CheckoutValidationError> CheckoutSheetModel::validate(
    const CheckoutPaymentResolution& resolution, bool allowSuppression) const {
    return checkoutValidationError(resolution.totals, resolution.payments, cart_.customer, paying_,
                                   allowSuppression && suppressSettlementValidation());
}

std::optional<CheckoutShownError> CheckoutSheetModel::shownError() const {
    if (!paying_) {
        return std::nullopt;
    }
    const CheckoutPaymentResolution local = localResolution();
    const auto localError = validate(local, true);
    std::optional<std::string> server = serverMessage_;
    // The message can outlive the amounts that caused it. Once the local settlement finds no
    // problem it is hidden, which also stops it from blocking `canConfirm()`.
    if (isStaleAllocationMessage(server) && !localError) {
        server.reset();
    }
    if (paymentFieldFocused_) {
        return localError ? std::optional(CheckoutShownError{.validation = localError}) : std::nullopt;
    }
    // A service message outranks validation problems, but it is reached only with no payment field
    // focused.
    if (server) {
        return CheckoutShownError{.serverMessage = server};
    }
    const CartTotals shown = shownTotals();
    const auto shownError =
        serverTotals_ ? validate(ports_.settleAgainstTotals(shown, draftPayments(payments_.drafts())), true)
                      : localError;
    return shownError ? std::optional(CheckoutShownError{.validation = shownError}) : std::nullopt;
}

bool CheckoutSheetModel::needsCustomerPick() const {
    if (cart_.customer) {
        return false;
    }
    // Looks at settled payments rather than drafts, so a credit row whose amount is still 0 does
    // not ask for a customer.
    for (const CartPayment& payment : localResolution().payments) {
        if (payment.method == "credit" || payment.method == "prepaid_balance") {
            return true;
        }
    }
    return false;
}

bool CheckoutSheetModel::beginConfirmation() {
    if (submitting_) {
        return false;
    }
    timer_->cancel();
    // Cancelling the timer stops only a preview not yet started; the new number deals with one
    // already waiting for its answer.
    ++previewSequence_;
    submitting_ = true;
    serverMessage_.reset();
    changed();
    return true;
}

void CheckoutSheetModel::endConfirmation(std::optional<std::string> message) {
    if (message) {
        serverMessage_ = std::move(message);
    }
    submitting_ = false;
    changed();
}

std::optional<std::string> CheckoutSheetModel::serverErrorMessage(const std::exception_ptr& error) {
    const auto api = asNelvoApiException(error);
    if (!api || api->statusCode() != 422) {
        return std::nullopt;
    }
    // Fields with an empty list are skipped: with no messages for the first field and two for the
    // second, the first of those two is returned.
    for (const auto& [field, messages] : api->errors()) {
        if (!messages.isEmpty()) {
            return messages.front().toStdString();
        }
    }
    if (!api->message().isEmpty()) {
        return api->message().toStdString();
    }
    return std::nullopt;
}

bool CheckoutSheetModel::isStaleAllocationMessage(const std::optional<std::string>& message) {
    // A substring match, so text around the sentence is tolerated, but its wording and case must
    // agree exactly. No message gives false.
    return message && message->find(kStaleAllocationMessage) != std::string::npos;
}

}  // namespace nelvo
