#pragma once

#include "core/time/one_shot_timer.h"
#include "features/sale/domain/cart_totals.h"
#include "features/sale/domain/checkout_payment_resolution.h"
#include "features/sale/domain/pos_cart.h"
#include "features/sale/domain/pos_checkout_preview.h"
#include "features/sale/presentation/checkout/checkout_order_entries.h"
#include "features/sale/presentation/checkout/checkout_payment_drafts.h"

#include <QCoroTask>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nelvo {

// What the checkout sheet's logic leans on, bound by the screen to the session, the document type
// and the tax profiles.
struct CheckoutSheetPorts {
    // The service's totals for the cart and payments.
    std::function<QCoro::Task<PosCheckoutPreview>(PosCart, std::vector<CartPayment>)> requestPreview{};
    // The local pricing and settlement of payments against a cart, and against given totals.
    std::function<CheckoutPaymentResolution(const PosCart&, std::span<const CartPayment>)>
        settleAgainstCart{};
    std::function<CheckoutPaymentResolution(const CartTotals&, std::span<const CartPayment>)>
        settleAgainstTotals{};
    // The central error handler: every failure the sheet does not answer itself ends here.
    std::function<void(std::exception_ptr)> handleError{};
};

struct CheckoutSheetSetup {
    PosCart cart{};
    std::string documentType = "sale";
    bool hasSession = false;
    PaymentMethodAccess methodAccess{};
    // The localised name of an order discount.
    std::string discountName = "Order discount";
};

// The error the banner shows: a validation problem or the service's message.
struct CheckoutShownError {
    std::optional<CheckoutValidationError> validation{};
    std::optional<std::string> serverMessage{};
};

// The state of one checkout sheet and its totals preview: the entries, the payment rows, the
// service's last totals and message, one pending timer and the sequence number that makes every
// outdated answer harmless. Shared, so an answer arriving after the sheet closed finds it alive
// and is dropped because `shown()` is false.
class CheckoutSheetModel : public std::enable_shared_from_this<CheckoutSheetModel> {
public:
    using Ms = std::chrono::milliseconds;
    static constexpr Ms kEditDelay{250};
    static constexpr Ms kSettleDelay{100};
    static constexpr Ms kBootstrapDelay{300};
    static constexpr std::string_view kStaleAllocationMessage =
        "Payment allocation may not exceed the sale amount.";

    static std::shared_ptr<CheckoutSheetModel> create(CheckoutSheetSetup setup, CheckoutSheetPorts ports,
                                                      std::unique_ptr<OneShotTimer> timer);

    // Runs after every change of the state the screen draws.
    std::function<void()> onChanged{};

    // The sheet is gone: nothing pending runs and late answers change nothing.
    void dispose();
    bool shown() const { return shown_; }

    const PosCart& cart() const { return cart_; }
    const std::string& documentType() const { return setup_.documentType; }
    bool paying() const { return paying_; }
    const PaymentMethodAccess& methodAccess() const { return setup_.methodAccess; }
    const CheckoutOrderEntries& entries() const { return entries_; }
    const CheckoutPaymentDrafts& payments() const { return payments_; }
    const std::optional<CartTotals>& serverTotals() const { return serverTotals_; }
    const std::optional<std::string>& serverMessage() const { return serverMessage_; }
    bool paymentFieldFocused() const { return paymentFieldFocused_; }
    bool submitting() const { return submitting_; }
    std::uint64_t previewSequence() const { return previewSequence_; }
    bool previewPending() const { return timer_->isActive(); }

    // Edits of the discount, fees and note: they drop the service's figures and ask again later.
    void editEntries(const std::function<void(CheckoutOrderEntries&)>& change);
    // Edits of the payment rows; typing an amount does not revalidate, adding, removing and
    // choosing a method do.
    void editPayments(const std::function<void(CheckoutPaymentDrafts&)>& change, bool revalidateServer);
    void setPaymentFocus(std::size_t index, bool amountFocused, bool tenderedFocused);
    // A new cart value from the cart controller (a customer picked in the sheet, ...).
    void replaceCart(PosCart cart);

    void scheduleServerPreview(Ms delay = kEditDelay);
    void scheduleBootstrap();
    QCoro::Task<void> runServerPreview();
    QCoro::Task<bool> bootstrapServerTotals();
    // After the first frame (the product snapshots are refreshed by the caller first).
    QCoro::Task<void> initialise();

    PosCart previewCart() const;
    CheckoutPaymentResolution localResolution() const;
    std::int64_t currentGrandTotalMinor() const;
    CartTotals shownTotals() const;
    std::optional<CheckoutShownError> shownError() const;
    bool canConfirm() const { return !submitting_ && !shownError(); }
    // A settled credit or prepaid payment without a customer: the banner offers to pick one.
    bool needsCustomerPick() const;

    // The confirmation: takes a new sequence number (so every answer in flight is dropped),
    // cancels the timer and locks the sheet. False while one already runs.
    bool beginConfirmation();
    // Unlocks the sheet, showing the message when there is one.
    void endConfirmation(std::optional<std::string> message = std::nullopt);

    // The text a failure puts in the banner: the first field message of a 422, else its message.
    static std::optional<std::string> serverErrorMessage(const std::exception_ptr& error);
    static bool isStaleAllocationMessage(const std::optional<std::string>& message);

    // Runs a task without waiting for it; its failure goes to the central handler.
    void detach(QCoro::Task<void> task);

private:
    CheckoutSheetModel(CheckoutSheetSetup setup, CheckoutSheetPorts ports,
                       std::unique_ptr<OneShotTimer> timer);

    void changed();
    void rebalance();
    // The grand total as priced here, with the tax profiles the sheet's pricing holds.
    std::int64_t localGrandTotalMinor() const;
    bool suppressSettlementValidation() const;
    std::optional<CheckoutValidationError> validate(const CheckoutPaymentResolution& resolution,
                                                    bool allowSuppression) const;
    bool answerIsCurrent(std::uint64_t sequence) const;

    CheckoutSheetSetup setup_;
    CheckoutSheetPorts ports_;
    std::unique_ptr<OneShotTimer> timer_;
    PosCart cart_;
    bool paying_ = false;
    CheckoutOrderEntries entries_;
    CheckoutPaymentDrafts payments_;
    std::optional<CartTotals> serverTotals_;
    std::optional<std::string> serverMessage_;
    std::uint64_t previewSequence_ = 0;
    bool paymentFieldFocused_ = false;
    bool submitting_ = false;
    bool shown_ = true;
};

}  // namespace nelvo
