#pragma once

#include "features/customers/customers.h"
#include "features/sale/domain/cart_payment.h"
#include "features/sale/domain/cart_totals.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// A draft's amount: the plain form the fields write ("12.5" reads as 12.50, see
// numberFieldRawText); anything else counts 0, so a half-typed amount never blocks the sheet.
std::int64_t parseMoneyTextMinor(std::string_view text);
// 12345 gives "123.45".
std::string minorToText(std::int64_t minor);

// One payment row of the checkout as typed.
struct PaymentDraft {
    std::string method = "cash";
    std::string amount = "0";
    std::string tendered = "0";
    bool amountFocused = false;
    bool tenderedFocused = false;
    // The cash received is the cashier's own writing, not the pre-fill: nothing replaces it.
    bool tenderedTyped = false;

    bool isFieldFocused() const { return amountFocused || tenderedFocused; }
    // None for an amount below one minor unit. Only cash carries what was handed over, never
    // less than it pays.
    std::optional<CartPayment> toPayment() const;
};

std::vector<CartPayment> draftPayments(std::span<const PaymentDraft> drafts);

// What decides which methods a row may offer.
struct PaymentMethodAccess {
    bool canUseCredit = false;
    bool canUsePrepaidBalance = false;
    bool hasCustomer = false;
};

// The methods in the order the rows offer them.
std::vector<std::string> offeredPaymentMethods(const PaymentMethodAccess& access);
// The first offered method no draft uses.
std::optional<std::string> nextAvailablePaymentMethod(const PaymentMethodAccess& access,
                                                      std::span<const PaymentDraft> drafts);
// The methods the row of draft `index` may switch to: its own and those no other row uses.
std::vector<std::string> methodsOfferedForRow(const PaymentMethodAccess& access,
                                              std::span<const PaymentDraft> drafts, std::size_t index);

// The payment rows of one checkout with their automatic filling: while the cashier has not
// touched a payment, a single cash row follows the service's total; with several rows the first
// takes whatever the others leave.
class CheckoutPaymentDrafts {
public:
    CheckoutPaymentDrafts() = default;
    // One cash row of the stored grand total.
    static CheckoutPaymentDrafts forPayingCheckout(std::int64_t storedGrandTotalMinor);

    const std::vector<PaymentDraft>& drafts() const { return drafts_; }
    bool touched() const { return touched_; }
    bool anyFieldFocused() const;
    // The only row stays, so a paying checkout always has one.
    bool canRemove() const { return drafts_.size() >= 2; }

    // Cashier edits; each marks the payments as touched. A cash row's received amount follows its
    // amount until the cashier types one (a blank one follows again).
    bool add(const PaymentMethodAccess& access);
    bool remove(std::size_t index);
    void setMethod(std::size_t index, std::string method);
    void setAmount(std::size_t index, std::string text);
    void setTendered(std::size_t index, std::string text);
    void setFocus(std::size_t index, bool amountFocused, bool tenderedFocused);

    // Moves a single untouched cash row (amount and cash received) to the grand total; answers
    // whether anything changed.
    bool syncUntouchedSingleCash(std::int64_t grandTotalMinor);
    // With at least two rows and the first not being typed in: the first takes the rest of the
    // grand total, and its cash received follows unless the cashier typed it.
    void rebalanceFirst(std::int64_t grandTotalMinor);

private:
    std::vector<PaymentDraft> drafts_;
    bool touched_ = false;
};

enum class CheckoutValidationError {
    noPayment,
    needsCustomer,
    insufficientPrepaid,
    creditExceeded,
    mustSettle,
};

// The first problem of settled payments against their totals, in the order the cashier should
// fix them. `suppressSettlement` lets the "must settle" check wait for the service's total.
std::optional<CheckoutValidationError> checkoutValidationError(const CartTotals& totals,
                                                               std::span<const CartPayment> settled,
                                                               const std::optional<PosCustomer>& customer,
                                                               bool paying, bool suppressSettlement);

}  // namespace nelvo
