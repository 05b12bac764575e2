/*
 * Runs the online checks of a VAT-5 certificate, a buyer TIN and an authorization code, and hands
 * out only the values that passed. Each check takes a trimmed snapshot of its input, marks itself
 * busy, awaits its port and compares the snapshot with the current input before keeping the
 * answer. Certificate and code results are stored next to the key or code they were made for, and
 * the confirmed getters compare these again. Every stage reports through changed(), so the owner
 * can redraw.
 */
#include "features/sale/presentation/checkout/checkout_fiscal_checks.h"

#include "core/errors/nelvo_api_exception.h"
#include "features/sale/presentation/checkout/checkout_order_entries.h"

#include <QString>

#include <sstream>

namespace nelvo {

namespace {

std::string trimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

// A zero or negative quantity becomes blank. Whole numbers keep one decimal, so 3 gives "3.0",
// while 2.5 takes the general format and gives "2.5".
std::string quantityText(double quantity) {
    if (quantity <= 0) {
        return "";
    }
    if (quantity == static_cast<double>(static_cast<long long>(quantity))) {
        return QString::number(quantity, 'f', 1).toStdString();
    }
    return QString::number(quantity, 'g', 15).toStdString();
}

}  // namespace

std::shared_ptr<CheckoutFiscalChecks> CheckoutFiscalChecks::create(const PosCart& cart,
                                                                   CheckoutFiscalPorts ports) {
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    std::shared_ptr<CheckoutFiscalChecks> checks(new CheckoutFiscalChecks(std::move(ports)));
    if (const auto& certificate = cart.vat5Certificate) {
        checks->vat5Enabled_ = true;
        checks->vat5Project_ = certificate->projectNumber;
        checks->vat5Certificate_ = certificate->certificateNumber;
        checks->vat5Quantity_ = quantityText(certificate->quantity);
        // A certificate already on the cart counts as validated, so the checkout can be confirmed
        // without another request as long as its fields stay the same.
        checks->vat5Validation_ = Vat5CertificateValidation{.isValid = true};
        checks->vat5ValidatedKey_ = checks->vat5Key();
    }
    // The customer's TIN only fills the field; it does not switch the TIN card on.
    if (cart.customer) {
        checks->buyerTin_ = cart.customer->tin().value_or("");
    }
    if (cart.buyerAuthorizationCode && !cart.buyerAuthorizationCode->empty()) {
        checks->tinAuthEnabled_ = true;
        checks->code_ = *cart.buyerAuthorizationCode;
        checks->codeValidation_ = AuthorizationCodeValidation{.isValid = true};
        // Stored trimmed, because the later comparison trims the field as well.
        checks->validatedCode_ = trimmed(checks->code_);
    }
    return checks;
}

void CheckoutFiscalChecks::changed() {
    if (onChanged) {
        onChanged();
    }
}

// The quantity enters as a parsed number, so spellings that parse to the same value share a key.
// The line breaks keep project "1" with certificate "23" apart from "12" with "3".
std::string CheckoutFiscalChecks::vat5Key() const {
    std::ostringstream key;
    key << trimmed(vat5Project_) << '\n'
        << trimmed(vat5Certificate_) << '\n'
        << parseNumberText(vat5Quantity_);
    return key.str();
}

// An API error with a message shows that message; any other failure, or an empty message, falls
// back to the fixed text.
std::string CheckoutFiscalChecks::failureText(const std::exception_ptr& error) {
    if (const auto api = asNelvoApiException(error); api && !api->message().isEmpty()) {
        return api->message().toStdString();
    }
    return std::string(kUnreachable);
}

void CheckoutFiscalChecks::setVat5Enabled(bool enabled) {
    vat5Enabled_ = enabled;
    vat5Error_.reset();
    // Switching off forgets the result but keeps the typed fields, so switching on again needs a
    // new validation before the certificate can be confirmed.
    if (!enabled) {
        vat5Validation_.reset();
    }
    changed();
}

void CheckoutFiscalChecks::setVat5Fields(std::string project, std::string certificate, std::string quantity) {
    vat5Project_ = std::move(project);
    vat5Certificate_ = std::move(certificate);
    vat5Quantity_ = std::move(quantity);
    // An edit withdraws the earlier verdict at once. A request still under way is handled by the
    // key comparison when it returns.
    if (vat5Validation_ || vat5Error_) {
        vat5Validation_.reset();
        vat5Error_.reset();
    }
    changed();
}

QCoro::Task<void> CheckoutFiscalChecks::validateVat5Certificate() {
    // Holds the object alive while the coroutine is suspended, even if its owner lets go of it.
    auto self = shared_from_this();
    const auto store = ports_.activeStoreId ? ports_.activeStoreId() : std::nullopt;
    const std::string project = trimmed(vat5Project_);
    const std::string certificate = trimmed(vat5Certificate_);
    const double quantity = parseNumberText(vat5Quantity_);
    // Unreadable quantity text parses to 0 and is refused here, before a request is made. The
    // negated comparison also refuses NaN.
    if (!store || store->empty() || project.empty() || certificate.empty() || !(quantity > 0)) {
        vat5Error_ = std::string(kEnterCertificate);
        changed();
        co_return;
    }
    const std::string key = vat5Key();
    vat5Validating_ = true;
    vat5Error_.reset();
    changed();
    try {
        Vat5CertificateValidation result =
            co_await ports_.validateVat5(certificate, project, *store, quantity);
        if (!shown_) {
            co_return;
        }
        vat5Validating_ = false;
        // The fields were edited during the wait: the busy state ends, but this answer says
        // nothing about the new values.
        if (vat5Key() != key) {
            changed();
            co_return;
        }
        vat5Error_ = result.isValid ? std::nullopt : std::optional<std::string>(kCertificateInvalid);
        // A negative verdict is kept too, so having a result is not enough and isValid must be
        // read with it.
        vat5Validation_ = std::move(result);
        vat5ValidatedKey_ = key;
    } catch (...) {
        if (!shown_) {
            co_return;
        }
        vat5Validating_ = false;
        vat5Validation_.reset();
        vat5Error_ = failureText(std::current_exception());
    }
    changed();
}

void CheckoutFiscalChecks::setTinAuthEnabled(bool enabled) {
    tinAuthEnabled_ = enabled;
    tinError_.reset();
    if (!enabled) {
        tinRequirement_.reset();
        codeValidation_.reset();
        codeError_.reset();
    }
    changed();
}

void CheckoutFiscalChecks::setBuyerTin(std::string tin) {
    buyerTin_ = std::move(tin);
    tinRequirement_.reset();
    tinError_.reset();
    changed();
}

void CheckoutFiscalChecks::setAuthorizationCode(std::string code) {
    code_ = std::move(code);
    codeValidation_.reset();
    codeError_.reset();
    changed();
}

QCoro::Task<void> CheckoutFiscalChecks::checkTinRequirement() {
    auto self = shared_from_this();
    const auto store = ports_.activeStoreId ? ports_.activeStoreId() : std::nullopt;
    const std::string tin = trimmed(buyerTin_);
    if (!store || store->empty() || tin.empty()) {
        tinError_ = std::string(kEnterTin);
        changed();
        co_return;
    }
    tinChecking_ = true;
    tinError_.reset();
    changed();
    try {
        TinAuthorizationRequirement requirement = co_await ports_.checkTin(*store, tin);
        if (!shown_) {
            co_return;
        }
        tinChecking_ = false;
        // An answer for an earlier TIN is dropped, while the busy state above is cleared either
        // way.
        if (trimmed(buyerTin_) == tin) {
            tinRequirement_ = std::move(requirement);
        }
    } catch (...) {
        if (!shown_) {
            co_return;
        }
        tinChecking_ = false;
        tinRequirement_.reset();
        tinError_ = failureText(std::current_exception());
    }
    changed();
}

QCoro::Task<void> CheckoutFiscalChecks::validateAuthorizationCode() {
    auto self = shared_from_this();
    const auto store = ports_.activeStoreId ? ports_.activeStoreId() : std::nullopt;
    const std::string code = trimmed(code_);
    if (!store || store->empty() || code.empty()) {
        codeError_ = std::string(kEnterCode);
        changed();
        co_return;
    }
    codeValidating_ = true;
    codeError_.reset();
    changed();
    try {
        AuthorizationCodeValidation result = co_await ports_.validateCode(code, *store);
        if (!shown_) {
            co_return;
        }
        codeValidating_ = false;
        // Compared trimmed, so added spaces around the code do not discard the answer, but any
        // other edit does.
        if (trimmed(code_) != code) {
            changed();
            co_return;
        }
        codeError_ = result.isValid ? std::nullopt : std::optional<std::string>(kCodeInvalid);
        codeValidation_ = std::move(result);
        validatedCode_ = code;
    } catch (...) {
        if (!shown_) {
            co_return;
        }
        codeValidating_ = false;
        codeValidation_.reset();
        codeError_ = failureText(std::current_exception());
    }
    changed();
}

// Needs the card switched on, a positive verdict and fields that still match the validated key. If
// one is lacking the sale goes on without a certificate, since none is the normal answer here and
// not an error.
std::optional<CartVat5Certificate> CheckoutFiscalChecks::confirmedCertificate() const {
    if (!vat5Enabled_ || !vat5Validation_ || !vat5Validation_->isValid || vat5Key() != vat5ValidatedKey_) {
        return std::nullopt;
    }
    return CartVat5Certificate{.projectNumber = trimmed(vat5Project_),
                               .certificateNumber = trimmed(vat5Certificate_),
                               .quantity = parseNumberText(vat5Quantity_)};
}

// Follows the same rule as the certificate and returns the trimmed code that was checked, not the
// raw field text.
std::optional<std::string> CheckoutFiscalChecks::confirmedAuthorizationCode() const {
    if (!tinAuthEnabled_ || !codeValidation_ || !codeValidation_->isValid ||
        trimmed(code_) != validatedCode_) {
        return std::nullopt;
    }
    return validatedCode_;
}

}  // namespace nelvo
