/*
 * Keeps the payment rows of a checkout as typed text, turns them into payments and judges whether
 * the settled result may be confirmed. Access rights decide which methods are offered, and a
 * method taken by one row is withheld from the others. A paying checkout starts with a single cash
 * row that follows the grand total until a row is edited, added or removed. With several rows, the
 * first can be rebalanced to take what the others leave. Validation works on settled payments and
 * totals, not on the text.
 */
#include "features/sale/presentation/checkout/checkout_payment_drafts.h"

#include "core/format/typed_number.h"
#include "core/money/money_minor.h"

#include <algorithm>
#include <array>

namespace nelvo {

namespace {

// Both the order in which methods are offered and the order in which a new row picks its method,
// so cash is taken first when free.
constexpr std::array<std::string_view, 7> kMethodOrder{
    "cash", "bank_transfer", "mobile_money", "card", "internal_wallet", "credit", "prepaid_balance"};

// The excepted index is the row being asked about, so its own method does not count as taken. With
// no exception every row counts.
bool usedByAnotherRow(std::span<const PaymentDraft> drafts, std::string_view method,
                      std::optional<std::size_t> except) {
    for (std::size_t i = 0; i < drafts.size(); ++i) {
        if ((!except || i != *except) && drafts[i].method == method) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The length is passed along because a string_view need not end in a null character. Text that
// cannot be read counts as 0, which makes a row give no payment.
std::int64_t parseMoneyTextMinor(std::string_view text) {
    const auto parsed = readPlainMoney(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return parsed ? parsed->amountMinor() : 0;
}

std::string minorToText(std::int64_t minor) {
    return MoneyMinor(minor).toDecimalString();
}

std::optional<CartPayment> PaymentDraft::toPayment() const {
    const std::int64_t amountMinor = parseMoneyTextMinor(amount);
    if (amountMinor < 1) {
        return std::nullopt;
    }
    CartPayment payment{.method = method, .amountMinor = amountMinor};
    if (method == "cash") {
        const std::int64_t given = parseMoneyTextMinor(tendered);
        // Cash received is never recorded below the amount. In minor units, an amount of 500 with
        // 1000 received keeps 1000; with 300 or nothing received it becomes 500.
        payment.tenderedAmountMinor = given >= amountMinor ? given : amountMinor;
    }
    return payment;
}

std::vector<CartPayment> draftPayments(std::span<const PaymentDraft> drafts) {
    std::vector<CartPayment> payments;
    for (const PaymentDraft& draft : drafts) {
        if (auto payment = draft.toPayment()) {
            payments.push_back(std::move(*payment));
        }
    }
    return payments;
}

std::vector<std::string> offeredPaymentMethods(const PaymentMethodAccess& access) {
    std::vector<std::string> methods;
    for (std::string_view method : kMethodOrder) {
        if (method == "credit" && !access.canUseCredit) {
            continue;
        }
        // Prepaid balance needs a customer before it is offered. Credit is offered on the right
        // alone, and a missing customer is caught by the validation instead.
        if (method == "prepaid_balance" && !(access.canUsePrepaidBalance && access.hasCustomer)) {
            continue;
        }
        methods.emplace_back(method);
    }
    return methods;
}

// Gives the first offered method that no row uses, or none when all are taken, which is what makes
// add() refuse another row.
std::optional<std::string> nextAvailablePaymentMethod(const PaymentMethodAccess& access,
                                                      std::span<const PaymentDraft> drafts) {
    for (std::string& method : offeredPaymentMethods(access)) {
        if (!usedByAnotherRow(drafts, method, std::nullopt)) {
            return std::move(method);
        }
    }
    return std::nullopt;
}

std::vector<std::string> methodsOfferedForRow(const PaymentMethodAccess& access,
                                              std::span<const PaymentDraft> drafts, std::size_t index) {
    std::vector<std::string> methods = offeredPaymentMethods(access);
    std::erase_if(methods,
                  [&](const std::string& method) { return usedByAnotherRow(drafts, method, index); });
    return methods;
}

// The row is not marked as touched, so syncUntouchedSingleCash may still change it when the total
// changes.
CheckoutPaymentDrafts CheckoutPaymentDrafts::forPayingCheckout(std::int64_t storedGrandTotalMinor) {
    CheckoutPaymentDrafts payments;
    const std::string text = minorToText(storedGrandTotalMinor);
    payments.drafts_.push_back(PaymentDraft{.method = "cash", .amount = text, .tendered = text});
    return payments;
}

bool CheckoutPaymentDrafts::anyFieldFocused() const {
    return std::ranges::any_of(drafts_, &PaymentDraft::isFieldFocused);
}

bool CheckoutPaymentDrafts::add(const PaymentMethodAccess& access) {
    auto method = nextAvailablePaymentMethod(access, drafts_);
    if (!method) {
        return false;
    }
    touched_ = true;
    drafts_.push_back(PaymentDraft{.method = std::move(*method)});
    return true;
}

// Returns false and leaves the touched mark alone when removal is not allowed or the index is out
// of range.
bool CheckoutPaymentDrafts::remove(std::size_t index) {
    if (!canRemove() || index >= drafts_.size()) {
        return false;
    }
    touched_ = true;
    drafts_.erase(drafts_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void CheckoutPaymentDrafts::setMethod(std::size_t index, std::string method) {
    if (index < drafts_.size()) {
        touched_ = true;
        drafts_[index].method = std::move(method);
    }
}

void CheckoutPaymentDrafts::setAmount(std::size_t index, std::string text) {
    if (index < drafts_.size()) {
        touched_ = true;
        // The copy into the cash received must come before the move below, which leaves text
        // unusable.
        PaymentDraft& draft = drafts_[index];
        // A pre-filled cash received follows the amount: left at the old amount it would count as
        // handed over and show change on a payment that falls short.
        if (draft.method == "cash" && !draft.tenderedTyped) {
            draft.tendered = text;
        }
        draft.amount = std::move(text);
    }
}

void CheckoutPaymentDrafts::setTendered(std::size_t index, std::string text) {
    if (index < drafts_.size()) {
        touched_ = true;
        PaymentDraft& draft = drafts_[index];
        // Clearing the field hands it back: blank text counts as not typed, so the next change of
        // the amount fills it again.
        draft.tenderedTyped = !QString::fromStdString(text).trimmed().isEmpty();
        draft.tendered = std::move(text);
    }
}

// Focus alone does not mark the rows as touched, so entering a field without typing keeps the
// automatic amount.
void CheckoutPaymentDrafts::setFocus(std::size_t index, bool amountFocused, bool tenderedFocused) {
    if (index < drafts_.size()) {
        drafts_[index].amountFocused = amountFocused;
        drafts_[index].tenderedFocused = tenderedFocused;
    }
}

// Returns true only when the text really changed, so a repeated call with the same total reports
// nothing new.
bool CheckoutPaymentDrafts::syncUntouchedSingleCash(std::int64_t grandTotalMinor) {
    if (touched_ || drafts_.size() != 1 || drafts_.front().method != "cash") {
        return false;
    }
    const std::string text = minorToText(grandTotalMinor);
    PaymentDraft& draft = drafts_.front();
    if (draft.amount == text && draft.tendered == text) {
        return false;
    }
    draft.amount = text;
    draft.tendered = text;
    return true;
}

void CheckoutPaymentDrafts::rebalanceFirst(std::int64_t grandTotalMinor) {
    // A single row is left to the sync above. A first row that has focus is skipped, so text is
    // not replaced while the cashier is typing in it.
    if (drafts_.size() < 2 || drafts_.front().isFieldFocused()) {
        return;
    }
    std::int64_t others = 0;
    for (std::size_t i = 1; i < drafts_.size(); ++i) {
        others += parseMoneyTextMinor(drafts_[i].amount);
    }
    // With a total of 10000 and other rows of 3000 and 2000 the first gets 5000. If the others
    // come to 12000 it gets 0, never a negative amount.
    const std::int64_t rest = std::max<std::int64_t>(grandTotalMinor - others, 0);
    const std::string text = minorToText(rest);
    PaymentDraft& first = drafts_.front();
    first.amount = text;
    // Cash received that the cashier typed is kept, even when the amount beside it changes.
    if (first.method == "cash" && !first.tenderedTyped) {
        first.tendered = text;
    }
}

// Reports one problem at a time, the first found in this order: no payment, missing customer,
// prepaid balance, credit limit, open amount. Moving a check changes which warning the cashier
// sees.
std::optional<CheckoutValidationError> checkoutValidationError(const CartTotals& totals,
                                                               std::span<const CartPayment> settled,
                                                               const std::optional<PosCustomer>& customer,
                                                               bool paying, bool suppressSettlement) {
    // A checkout that takes no payment, or has nothing to pay, passes without any of the checks
    // below.
    if (!paying || totals.grandTotalMinor <= 0) {
        return std::nullopt;
    }
    if (settled.empty()) {
        return CheckoutValidationError::noPayment;
    }
    const bool needsCustomer = std::ranges::any_of(settled, [](const CartPayment& payment) {
        return payment.method == "credit" || payment.method == "prepaid_balance";
    });
    if (needsCustomer && !customer) {
        return CheckoutValidationError::needsCustomer;
    }
    if (customer && customer->prepaidBalanceMinor < totals.customerBalanceAppliedMinor) {
        return CheckoutValidationError::insufficientPrepaid;
    }
    // A limit of 0 or less switches this check off. With a limit of 5000 and an existing debt of
    // 3000, a new debt of 2000 just fits, while 2500 is refused.
    if (customer && customer->creditLimitMinor > 0 &&
        customer->creditLimitMinor < totals.debtAmountMinor + customer->debtBalanceMinor) {
        return CheckoutValidationError::creditExceeded;
    }
    // A due total on either side of zero counts as unsettled. The suppress flag silences this
    // check only; those above still apply.
    if (totals.dueTotalMinor != 0 && !suppressSettlement) {
        return CheckoutValidationError::mustSettle;
    }
    return std::nullopt;
}

}  // namespace nelvo
