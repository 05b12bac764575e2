#pragma once

#include "core/json/json.h"

#include <string>

namespace nelvo {

// What the registration wizard collected. Typed texts arrive trimmed except the two passwords,
// which go exactly as typed; empty optional fields are empty texts here.
struct RegistrationPayload {
    std::string ownerName;
    std::string ownerEmail;
    std::string ownerPhone;
    std::string ownerUsername;
    std::string password;
    std::string passwordConfirmation;
    std::string businessName;
    std::string legalName;
    std::string storeName;
    std::string branchName;
    std::string countryCode;
    std::string timezone;
    std::string currency;
    std::string language;
    std::string themeMode;

    // The body of "/registration/self-service" with `device` (this installation's device object).
    // Optional fields go trimmed, or as null when empty; the passwords unchanged.
    Json toApi(const Json& device) const;
};

// The outcome of a registration: the new business's tenant code (empty when the answer has none).
struct RegistrationResult {
    std::string tenantCode;

    // "registration" must be an object or none (JsonDecodeError otherwise).
    static RegistrationResult fromApi(const Json& answer);
};

}  // namespace nelvo
