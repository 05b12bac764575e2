/*
 * Sends the store's fiscal questions and commands to the service and turns the answers into domain
 * types. The public calls build a path, and a body for the writes and checks, and go through get
 * or post, which read the session before they hand the request to the client. The "data" member of
 * the answer is then decoded, by the functions at the top or by the domain type's own fromJson. No
 * exception is caught here, so a failed request or a badly shaped answer reaches the awaiting
 * caller.
 */
#include "features/fiscalization/data/fiscalization_repository.h"

#include "core/json/json_api_read.h"
#include "core/json/json_api_rules.h"
#include "core/network/api_path.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/nelvo_api_client_provider.h"
#include "core/text/unicode_trim.h"
#include "features/auth/auth.h"

namespace nelvo {

namespace {

// The pattern must hold exactly one "{}", since a single id is passed for it. The id goes to
// apiPath as an argument and is not joined into the pattern here.
QString idPath(const char16_t* pattern, const std::string& id) {
    return apiPath(pattern, {QString::fromStdString(id)});
}

}  // namespace

// An answer of {"tin_exists": true} gives an empty tin, tinExists true and
// requiresAuthorizationCode false, so a missing flag reads as "no code needed".
TinAuthorizationRequirement tinAuthorizationRequirementFromJson(const Json& data) {
    TinAuthorizationRequirement requirement;
    requirement.tin = json_api::textOrNone(data, "tin").value_or("");
    requirement.tinExists = json_api::strict::flag(data, "tin_exists", false);
    requirement.requiresAuthorizationCode =
        json_api::strict::flag(data, "requires_authorization_code", false);
    return requirement;
}

// Without "is_valid" the code counts as not valid. The three "_on" members stay plain texts, so a
// date in an unusual format does not fail the decoding; whoever needs a moment in time must parse
// it.
AuthorizationCodeValidation authorizationCodeValidationFromJson(const Json& data) {
    AuthorizationCodeValidation validation;
    validation.isValid = json_api::strict::flag(data, "is_valid", false);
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
    validation.isValid = json_api::strict::flag(data, "is_valid", false);
    validation.projectNumber = json_api::textOrNone(data, "project_number");
    validation.certificateNumber = json_api::textOrNone(data, "certificate_number");
    // Kept optional so that a certificate without a quantity can be told from one with quantity 0.
    validation.quantity = json_api::strict::optionalNumber(data, "quantity");
    validation.dateOfExpiry = json_api::textOrNone(data, "date_of_expiry");
    return validation;
}

FiscalizationRepository::FiscalizationRepository(std::shared_ptr<NelvoApiClient> client,
                                                 std::shared_ptr<AuthLocalDataSource> auth)
    : client_(std::move(client)), auth_(std::move(auth)) {}

// The path is taken by value because the coroutine suspends while the session is read, and by then
// a caller's temporary could be gone. The session is awaited first: if that throws, the client is
// never called.
QCoro::Task<Json> FiscalizationRepository::get(QString path) {
    QCoro::Task<ApiCall> reading = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(reading);
    QCoro::Task<Json> getting = client_->getJson(std::move(path), call);
    co_return co_await std::move(getting);
}

// Works as get does, with a body that is moved on to the client; a caller that wants to send the
// same body again has to build it again.
QCoro::Task<Json> FiscalizationRepository::post(QString path, Json body) {
    QCoro::Task<ApiCall> reading = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(reading);
    QCoro::Task<Json> posting = client_->postJson(std::move(path), std::move(body), call);
    co_return co_await std::move(posting);
}

// The ids are by-value parameters, so they live in the coroutine's frame for as long as the call
// runs, whatever the caller does with its own strings.
QCoro::Task<TinAuthorizationRequirement> FiscalizationRepository::checkTinAuthorizationRequirement(
    std::string storeId, std::string tin) {
    Json body = Json::object();
    body["store_id"] = storeId;
    body["tin"] = tin;
    QCoro::Task<Json> posting =
        post(QStringLiteral("/fiscalization/tin-authorization/check"), std::move(body));
    const Json answer = co_await std::move(posting);
    co_return tinAuthorizationRequirementFromJson(json_api::strict::objectMember(answer, "data"));
}

// The code comes before the store id here, while the TIN check above takes the store id first.
// Both are strings, so swapped arguments still compile.
QCoro::Task<AuthorizationCodeValidation> FiscalizationRepository::validateAuthorizationCode(
    std::string code, std::string storeId) {
    Json body = Json::object();
    body["store_id"] = storeId;
    body["authorization_code"] = code;
    QCoro::Task<Json> posting =
        post(QStringLiteral("/fiscalization/tin-authorization/validate-code"), std::move(body));
    const Json answer = co_await std::move(posting);
    co_return authorizationCodeValidationFromJson(json_api::strict::objectMember(answer, "data"));
}

// Three strings in a row: certificate, project, store. The body lists them in another order, so
// match them by key and not by position when changing either.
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
    co_return vat5CertificateValidationFromJson(json_api::strict::objectMember(answer, "data"));
}

QCoro::Task<std::optional<FiscalTerminal>> FiscalizationRepository::fetchTerminal(std::string storeId) {
    QCoro::Task<Json> getting = get(idPath(u"/fiscalization/terminals/{}", storeId));
    const Json answer = co_await std::move(getting);
    // The pointer leads into `answer`, which therefore has to stay alive until fromJson below has
    // copied what it needs.
    const Json* data = json_api::objectOrNone(answer, "data");
    if (!data) {
        co_return std::nullopt;
    }
    co_return FiscalTerminal::fromJson(*data);
}

// Shares the path of fetchTerminal with "/all" added, and decodes the records with the same
// fromJson, so one till reads alike from both calls.
QCoro::Task<std::vector<FiscalTerminal>> FiscalizationRepository::fetchAllTerminals(std::string storeId) {
    QCoro::Task<Json> getting = get(idPath(u"/fiscalization/terminals/{}/all", storeId));
    const Json answer = co_await std::move(getting);
    co_return json_api::strict::recordList(answer, "data", FiscalTerminal::fromJson);
}

// Static and free of any request, so the body can be checked without a client or a session.
Json FiscalizationRepository::activationBody(const std::string& activationCode, bool addNewTill,
                                             const std::string& environment, const std::string& label,
                                             const std::string& storeId) {
    Json body = Json::object();
    body["store_id"] = storeId;
    body["activation_code"] = activationCode;
    body["environment"] = environment;
    // The key is left out when no new till is wanted; the service never receives "add_new_till":
    // false.
    if (addNewTill) {
        body["add_new_till"] = true;
    }
    // A label of " Front " travels as "Front", and one of blanks alone as an empty text, not as a
    // missing key.
    body["label"] = std::string(trimUnicodeWhitespace(label));
    // Sent as an explicit null with every activation, whether or not a till is added.
    body["terminal_id"] = nullptr;
    return body;
}

// Hands its parameters to activationBody in the same order. Nothing is refreshed here: after
// success the caller runs invalidateAfterTerminalActivation with the store id.
QCoro::Task<FiscalTerminal> FiscalizationRepository::activateTerminal(std::string activationCode,
                                                                      bool addNewTill,
                                                                      std::string environment,
                                                                      std::string label,
                                                                      std::string storeId) {
    Json body = activationBody(activationCode, addNewTill, environment, label, storeId);
    QCoro::Task<Json> posting = post(QStringLiteral("/fiscalization/terminals/activate"), std::move(body));
    const Json answer = co_await std::move(posting);
    co_return FiscalTerminal::fromJson(json_api::strict::objectMember(answer, "data"));
}

// Takes the terminal's id, not the store's, though the "{}" stands where the fetches above put a
// store id. The refresh afterwards needs the store id, so the caller must have both at hand.
QCoro::Task<FiscalTerminal> FiscalizationRepository::setPrimaryTerminal(std::string terminalId) {
    QCoro::Task<Json> posting =
        post(idPath(u"/fiscalization/terminals/{}/set-primary", terminalId), Json::object());
    const Json answer = co_await std::move(posting);
    co_return FiscalTerminal::fromJson(json_api::strict::objectMember(answer, "data"));
}

// The answer is dropped, so success shows only in that nothing was thrown. The new state of the
// till has to be fetched again.
QCoro::Task<void> FiscalizationRepository::syncTerminal(std::string terminalId) {
    QCoro::Task<Json> posting = post(idPath(u"/fiscalization/terminals/{}/sync", terminalId), Json::object());
    co_await std::move(posting);
}

QCoro::Task<FiscalDashboardSummary> FiscalizationRepository::fetchSummary(std::string storeId) {
    QCoro::Task<Json> getting = get(idPath(u"/fiscalization/terminals/{}/summary", storeId));
    const Json answer = co_await std::move(getting);
    co_return FiscalDashboardSummary::fromJson(json_api::strict::objectMember(answer, "data"));
}

QCoro::Task<std::vector<FiscalReconciliationItem>> FiscalizationRepository::fetchReconciliation(
    std::string storeId) {
    QCoro::Task<Json> getting = get(idPath(u"/fiscalization/terminals/{}/reconciliation", storeId));
    const Json answer = co_await std::move(getting);
    std::vector<FiscalReconciliationItem> items =
        json_api::strict::recordList(answer, "data", FiscalReconciliationItem::fromJson);
    // Runs after the whole list is decoded, so a record of the wrong shape still fails the call
    // even if it would have been dropped for its empty id.
    std::erase_if(items, [](const FiscalReconciliationItem& item) { return item.id.empty(); });
    co_return items;
}

// Turns the flag into one of the two outcome words. Unlike the activation label, the note is sent
// exactly as given, blanks included.
Json FiscalizationRepository::reconcileBody(const std::string& note, bool registered) {
    Json body = Json::object();
    body["outcome"] = registered ? "registered" : "not_registered";
    body["note"] = note;
    return body;
}

// The note comes before the record id, and both are strings; a swap would put the note into the
// path.
QCoro::Task<void> FiscalizationRepository::reconcile(std::string note, std::string recordId,
                                                     bool registered) {
    QCoro::Task<Json> posting =
        post(idPath(u"/fiscalization/records/{}/reconcile", recordId), reconcileBody(note, registered));
    co_await std::move(posting);
}

QCoro::Task<std::vector<std::string>> FiscalizationRepository::fetchStockAdjustmentReasons(
    std::string storeId) {
    QCoro::Task<Json> getting = get(idPath(u"/fiscalization/inventory/{}/adjustment-reasons", storeId));
    const Json answer = co_await std::move(getting);
    std::vector<std::string> reasons;
    // An answer without the array gives an empty list, not an error.
    if (const Json* data = json_api::arrayOrNone(answer, "data")) {
        for (const Json& element : *data) {
            // Elements that yield no text are skipped and the others keep their order, duplicates
            // included: " Damaged ", " ", "Lost" becomes "Damaged", "Lost".
            if (auto reason = json_api::trimmedText(element)) {
                reasons.push_back(std::move(*reason));
            }
        }
    }
    co_return reasons;
}

const Provider<std::shared_ptr<FiscalizationRepository>> fiscalizationRepositoryProvider{
    "fiscalizationRepositoryProvider", [](Ref& ref) {
        return std::make_shared<FiscalizationRepository>(ref.read(nelvoApiClientProvider),
                                                         ref.read(authLocalDataSourceProvider));
    }};

}  // namespace nelvo
