#include "features/fiscalization/data/fiscalization_repository.h"

#include "core/json/json_api_read.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/nelvo_api_client_provider.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/auth/data/auth_providers.h"
#include "features/auth/data/session_api_call.h"

namespace nelvo {

namespace {

// The answer's "data": an object, or an empty one when it is missing or null.
const Json& dataObject(const Json& answer) {
    static const Json empty = Json::object();
    const Json* data = json_api::objectOrNone(answer, "data");
    return data ? *data : empty;
}

bool flag(const Json& object, std::string_view key, bool defaultValue) {
    const Json* value = presentJsonMember(object, key);
    if (!value) {
        return defaultValue;
    }
    if (!value->is_boolean()) {
        throw JsonDecodeError(std::string(key),
                              "must be a boolean, found " + std::string(jsonKindName(*value)));
    }
    return value->get<bool>();
}

std::optional<double> number(const Json& object, std::string_view key) {
    const Json* value = presentJsonMember(object, key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_number()) {
        throw JsonDecodeError(std::string(key), "must be a number, found " + std::string(jsonKindName(*value)));
    }
    return value->get<double>();
}

}  // namespace

TinAuthorizationRequirement tinAuthorizationRequirementFromJson(const Json& data) {
    TinAuthorizationRequirement requirement;
    requirement.tin = json_api::textOrNone(data, "tin").value_or("");
    requirement.tinExists = flag(data, "tin_exists", false);
    requirement.requiresAuthorizationCode = flag(data, "requires_authorization_code", false);
    return requirement;
}

AuthorizationCodeValidation authorizationCodeValidationFromJson(const Json& data) {
    AuthorizationCodeValidation validation;
    validation.isValid = flag(data, "is_valid", false);
    validation.authorizationCode = json_api::textOrNone(data, "authorization_code");
    validation.authorizationReason = json_api::textOrNone(data, "authorization_reason");
    validation.generatedBy = json_api::textOrNone(data, "generated_by");
    validation.generatedOn = json_api::textOrNone(data, "generated_on");
    validation.expiresOn = json_api::textOrNone(data, "expires_on");
    validation.usedOn = json_api::textOrNone(data, "used_on");
    return validation;
}

Vat5CertificateValidation vat5CertificateValidationFromJson(const Json& data) {
    Vat5CertificateValidation validation;
    validation.isValid = flag(data, "is_valid", false);
    validation.projectNumber = json_api::textOrNone(data, "project_number");
    validation.certificateNumber = json_api::textOrNone(data, "certificate_number");
    validation.quantity = number(data, "quantity");
    validation.dateOfExpiry = json_api::textOrNone(data, "date_of_expiry");
    return validation;
}

FiscalizationRepository::FiscalizationRepository(std::shared_ptr<NelvoApiClient> client,
                                                 std::shared_ptr<AuthLocalDataSource> auth)
    : client_(std::move(client)), auth_(std::move(auth)) {}

QCoro::Task<Json> FiscalizationRepository::post(QString path, Json body) {
    QCoro::Task<ApiCall> reading = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(reading);
    QCoro::Task<Json> posting = client_->postJson(std::move(path), std::move(body), call);
    co_return co_await std::move(posting);
}

QCoro::Task<TinAuthorizationRequirement> FiscalizationRepository::checkTinAuthorizationRequirement(
    std::string storeId, std::string tin) {
    Json body = Json::object();
    body["store_id"] = storeId;
    body["tin"] = tin;
    QCoro::Task<Json> posting = post(QStringLiteral("/fiscalization/tin-authorization/check"), std::move(body));
    const Json answer = co_await std::move(posting);
    co_return tinAuthorizationRequirementFromJson(dataObject(answer));
}

QCoro::Task<AuthorizationCodeValidation> FiscalizationRepository::validateAuthorizationCode(std::string code,
                                                                                        std::string storeId) {
    Json body = Json::object();
    body["store_id"] = storeId;
    body["authorization_code"] = code;
    QCoro::Task<Json> posting =
        post(QStringLiteral("/fiscalization/tin-authorization/validate-code"), std::move(body));
    const Json answer = co_await std::move(posting);
    co_return authorizationCodeValidationFromJson(dataObject(answer));
}

QCoro::Task<Vat5CertificateValidation> FiscalizationRepository::validateVat5Certificate(
    std::string certificateNumber, std::string projectNumber, std::string storeId, double quantity) {
    Json body = Json::object();
    body["store_id"] = storeId;
    body["project_number"] = projectNumber;
    body["certificate_number"] = certificateNumber;
    // Always a real, so 5 travels as 5.0.
    body["quantity"] = static_cast<double>(quantity);
    QCoro::Task<Json> posting =
        post(QStringLiteral("/fiscalization/vat5-certificates/validate"), std::move(body));
    const Json answer = co_await std::move(posting);
    co_return vat5CertificateValidationFromJson(dataObject(answer));
}

const Provider<std::shared_ptr<FiscalizationRepository>> fiscalizationRepositoryProvider{
    "fiscalizationRepositoryProvider", [](Ref& ref) {
        return std::make_shared<FiscalizationRepository>(ref.read(nelvoApiClientProvider),
                                                         ref.read(authLocalDataSourceProvider));
    }};

}  // namespace nelvo
