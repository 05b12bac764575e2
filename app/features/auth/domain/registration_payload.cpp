/*
 * Builds the JSON body of a registration request and reads the tenant code from its answer.
 * Optional texts pass through one helper that turns blank into null, while the other texts go into
 * the body as they are held.
 */
#include "features/auth/domain/registration_payload.h"

#include "core/json/json_api_read.h"
#include "core/text/unicode_trim.h"

namespace nelvo {

namespace {

// "  Ann " becomes "Ann", while "" and a text of blanks only both become null.
Json trimmedOrNull(const std::string& text) {
    const std::string_view trimmed = trimUnicodeWhitespace(text);
    return trimmed.empty() ? Json(nullptr) : Json(std::string(trimmed));
}

}  // namespace

Json RegistrationPayload::toApi(const Json& device) const {
    Json body = Json::object();
    body["owner_name"] = ownerName;
    body["owner_email"] = ownerEmail;
    body["owner_phone"] = trimmedOrNull(ownerPhone);
    body["owner_username"] = trimmedOrNull(ownerUsername);
    // Blanks at either end are part of a password, so neither of the two goes through the trim.
    body["password"] = password;
    body["password_confirmation"] = passwordConfirmation;
    body["business_name"] = businessName;
    body["legal_name"] = trimmedOrNull(legalName);
    body["store_name"] = trimmedOrNull(storeName);
    body["branch_name"] = trimmedOrNull(branchName);
    body["country_code"] = countryCode;
    body["timezone"] = timezone;
    body["currency"] = currency;
    body["language"] = language;
    body["theme_mode"] = themeMode;
    // Always empty: a form filler that sets it is a bot.
    body["bot_trap"] = "";
    body["device"] = device;
    return body;
}

RegistrationResult RegistrationResult::fromApi(const Json& answer) {
    const Json* registration = json_api::objectOrNone(answer, "registration");
    return RegistrationResult{registration ? json_api::text(*registration, "tenant_code") : std::string()};
}

}  // namespace nelvo
