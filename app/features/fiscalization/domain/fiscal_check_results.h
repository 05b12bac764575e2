#pragma once

#include <optional>
#include <string>

namespace nelvo {

// The tax authority's answers about a buyer's TIN and the documents of a relieved sale; texts as
// received.
struct TinAuthorizationRequirement {
    std::string tin{};
    bool tinExists = false;
    bool requiresAuthorizationCode = false;
};

struct AuthorizationCodeValidation {
    bool isValid = false;
    std::optional<std::string> authorizationCode{};
    std::optional<std::string> authorizationReason{};
    std::optional<std::string> generatedBy{};
    std::optional<std::string> generatedOn{};
    std::optional<std::string> expiresOn{};
    std::optional<std::string> usedOn{};
};

struct Vat5CertificateValidation {
    bool isValid = false;
    std::optional<std::string> projectNumber{};
    std::optional<std::string> certificateNumber{};
    std::optional<double> quantity{};
    std::optional<std::string> dateOfExpiry{};
};

}  // namespace nelvo
