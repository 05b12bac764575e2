#pragma once

#include "core/json/json.h"
#include "core/state/provider.h"
#include "features/fiscalization/domain/fiscal_check_results.h"
#include "features/fiscalization/domain/fiscal_store_counts.h"
#include "features/fiscalization/domain/fiscal_terminal.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AuthLocalDataSource;
class NelvoApiClient;

// The tax authority's verdicts, read from the "data" of the service's answers. A member of the
// wrong kind throws JsonDecodeError; a missing one takes its default.
TinAuthorizationRequirement tinAuthorizationRequirementFromJson(const Json& data);
AuthorizationCodeValidation authorizationCodeValidationFromJson(const Json& data);
Vat5CertificateValidation vat5CertificateValidationFromJson(const Json& data);

// What the service holds about a store's standing with the tax authority: its terminals (tills),
// today's fiscal counts, the records to reconcile, and the checks it makes before a sale is
// completed. The service fiscalises sales; nothing here is stored on the device. Stateless: every
// call reads the stored session, and fails with "No authenticated session is available." before
// sending anything when there is none.
class FiscalizationRepository {
public:
    FiscalizationRepository(std::shared_ptr<NelvoApiClient> client,
                            std::shared_ptr<AuthLocalDataSource> auth);

    // None when the store has no terminal yet.
    QCoro::Task<std::optional<FiscalTerminal>> fetchTerminal(std::string storeId);
    QCoro::Task<std::vector<FiscalTerminal>> fetchAllTerminals(std::string storeId);
    // The activation code travels only in the request body.
    QCoro::Task<FiscalTerminal> activateTerminal(std::string activationCode, bool addNewTill,
                                                 std::string environment, std::string label,
                                                 std::string storeId);
    QCoro::Task<FiscalTerminal> setPrimaryTerminal(std::string terminalId);
    QCoro::Task<void> syncTerminal(std::string terminalId);
    QCoro::Task<FiscalDashboardSummary> fetchSummary(std::string storeId);
    // Records without an id are left out: nothing could be answered for them.
    QCoro::Task<std::vector<FiscalReconciliationItem>> fetchReconciliation(std::string storeId);
    // `registered`: the tax authority has the invoice; otherwise it is to be sent again.
    QCoro::Task<void> reconcile(std::string note, std::string recordId, bool registered);
    // Trimmed, without empty ones.
    QCoro::Task<std::vector<std::string>> fetchStockAdjustmentReasons(std::string storeId);

    QCoro::Task<TinAuthorizationRequirement> checkTinAuthorizationRequirement(std::string storeId,
                                                                              std::string tin);
    QCoro::Task<AuthorizationCodeValidation> validateAuthorizationCode(std::string code, std::string storeId);
    QCoro::Task<Vat5CertificateValidation> validateVat5Certificate(std::string certificateNumber,
                                                                   std::string projectNumber,
                                                                   std::string storeId, double quantity);

    // The request bodies, as sent.
    static Json activationBody(const std::string& activationCode, bool addNewTill,
                               const std::string& environment, const std::string& label,
                               const std::string& storeId);
    static Json reconcileBody(const std::string& note, bool registered);

private:
    QCoro::Task<Json> get(QString path);
    QCoro::Task<Json> post(QString path, Json body);

    std::shared_ptr<NelvoApiClient> client_;
    std::shared_ptr<AuthLocalDataSource> auth_;
};

extern const Provider<std::shared_ptr<FiscalizationRepository>> fiscalizationRepositoryProvider;

}  // namespace nelvo
