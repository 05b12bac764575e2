/*
 * Holds the state behind the two fiscal cards of a checkout: what is typed, which request is
 * running, and the last verdict or error. The owner creates it from a cart, sets onChanged,
 * forwards edits through the setters and starts the checks, which end by reporting a change. At
 * confirmation it reads the confirmed values, and it calls dispose() when the cards go away, after
 * which late answers are ignored.
 */
#pragma once

#include "features/fiscalization/fiscalization.h"
#include "features/sale/domain/cart_vat5_certificate.h"
#include "features/sale/domain/pos_cart.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace nelvo {

// The store lookup may be left unset, which the checks treat as having no store. The three request
// ports are called without a test: an empty one throws std::bad_function_call inside the check,
// which turns it into that check's error text.
struct CheckoutFiscalPorts {
    std::function<std::optional<std::string>()> activeStoreId{};
    std::function<QCoro::Task<TinAuthorizationRequirement>(std::string storeId, std::string tin)> checkTin{};
    std::function<QCoro::Task<AuthorizationCodeValidation>(std::string code, std::string storeId)>
        validateCode{};
    std::function<QCoro::Task<Vat5CertificateValidation>(std::string certificate, std::string project,
                                                         std::string storeId, double quantity)>
        validateVat5{};
};

// The VAT-5 certificate and buyer TIN checks of a checkout. Each result is kept with the value it
// checked: an answer for a value the cashier has changed since is dropped, and only a value equal
// to the one last found valid travels with the sale.
class CheckoutFiscalChecks : public std::enable_shared_from_this<CheckoutFiscalChecks> {
public:
    // These texts are copied into the error fields. The "Enter" ones mean that no request was
    // sent; the others follow a verdict or a failed request.
    static constexpr std::string_view kEnterTin = "Enter the buyer's TIN.";
    static constexpr std::string_view kEnterCode = "Enter the authorization code.";
    static constexpr std::string_view kEnterCertificate =
        "Enter the project number, certificate number, and quantity.";
    static constexpr std::string_view kUnreachable = "MRA could not be reached right now.";
    static constexpr std::string_view kCodeInvalid = "MRA reports this authorization code is not valid.";
    static constexpr std::string_view kCertificateInvalid =
        "MRA reports this certificate is not valid for this sale.";

    // The only way to obtain an instance. The checks call shared_from_this(), which needs the
    // object to be owned by a shared_ptr.
    static std::shared_ptr<CheckoutFiscalChecks> create(const PosCart& cart, CheckoutFiscalPorts ports);

    // Called after each edit and at the start and end of a check. It may be empty, and create()
    // does not call it, so the owner reads the initial state itself.
    std::function<void()> onChanged{};
    // Does not cancel a running request. The check resumes, sees the flag and leaves without
    // touching state or calling onChanged.
    void dispose() { shown_ = false; }

    // VAT-5 card.
    bool vat5Enabled() const { return vat5Enabled_; }
    const std::string& vat5ProjectNumber() const { return vat5Project_; }
    const std::string& vat5CertificateNumber() const { return vat5Certificate_; }
    const std::string& vat5Quantity() const { return vat5Quantity_; }
    bool vat5Validating() const { return vat5Validating_; }
    const std::optional<std::string>& vat5Error() const { return vat5Error_; }
    const std::optional<Vat5CertificateValidation>& vat5Validation() const { return vat5Validation_; }
    void setVat5Enabled(bool enabled);
    void setVat5Fields(std::string project, std::string certificate, std::string quantity);
    QCoro::Task<void> validateVat5Certificate();

    // TIN card.
    bool tinAuthEnabled() const { return tinAuthEnabled_; }
    const std::string& buyerTin() const { return buyerTin_; }
    bool tinChecking() const { return tinChecking_; }
    const std::optional<std::string>& tinError() const { return tinError_; }
    const std::optional<TinAuthorizationRequirement>& tinRequirement() const { return tinRequirement_; }
    const std::string& authorizationCode() const { return code_; }
    bool codeValidating() const { return codeValidating_; }
    const std::optional<std::string>& codeError() const { return codeError_; }
    const std::optional<AuthorizationCodeValidation>& codeValidation() const { return codeValidation_; }
    void setTinAuthEnabled(bool enabled);
    void setBuyerTin(std::string tin);
    void setAuthorizationCode(std::string code);
    QCoro::Task<void> checkTinRequirement();
    QCoro::Task<void> validateAuthorizationCode();

    // What the confirmation writes into the cart.
    std::optional<CartVat5Certificate> confirmedCertificate() const;
    // Only the code and the certificate are handed over; the buyer TIN typed on the card is used
    // for the requirement check alone.
    std::optional<std::string> confirmedAuthorizationCode() const;

private:
    explicit CheckoutFiscalChecks(CheckoutFiscalPorts ports) : ports_(std::move(ports)) {}
    void changed();
    std::string vat5Key() const;
    static std::string failureText(const std::exception_ptr& error);

    CheckoutFiscalPorts ports_;
    // Goes from true to false once and is never set back, so a disposed object cannot be reused
    // for another sheet.
    bool shown_ = true;

    bool vat5Enabled_ = false;
    // Kept exactly as typed, so the fields do not jump while being edited; trimming and parsing
    // happen at use.
    std::string vat5Project_, vat5Certificate_, vat5Quantity_;
    bool vat5Validating_ = false;
    std::optional<std::string> vat5Error_;
    std::optional<Vat5CertificateValidation> vat5Validation_;
    // The key of the last answer accepted, valid or not. It has meaning only together with
    // vat5Validation_, and is left in place when that is reset.
    std::string vat5ValidatedKey_;

    bool tinAuthEnabled_ = false;
    std::string buyerTin_;
    bool tinChecking_ = false;
    std::optional<std::string> tinError_;
    std::optional<TinAuthorizationRequirement> tinRequirement_;
    std::string code_;
    bool codeValidating_ = false;
    std::optional<std::string> codeError_;
    std::optional<AuthorizationCodeValidation> codeValidation_;
    // Trimmed code of the last accepted answer, to be read only together with codeValidation_.
    std::string validatedCode_;
};

}  // namespace nelvo
