#pragma once

#include "core/json/json.h"
#include "core/state/provider.h"
#include "features/fiscalization/domain/fiscal_check_results.h"

#include <QCoroTask>

#include <memory>
#include <string>

namespace nelvo {

class AuthLocalDataSource;
class NelvoApiClient;

// The tax authority's verdicts, read from the "data" of the service's answers. A member of the
// wrong kind throws JsonDecodeError; a missing one takes its default.
TinAuthorizationRequirement tinAuthorizationRequirementFromJson(const Json& data);
AuthorizationCodeValidation authorizationCodeValidationFromJson(const Json& data);
Vat5CertificateValidation vat5CertificateValidationFromJson(const Json& data);

// The checks the service makes with the tax authority before a sale is completed. Stateless: every
// call reads the stored session, and fails with "No authenticated session is available." before
// sending anything when there is none.
class FiscalizationRepository {
public:
    FiscalizationRepository(std::shared_ptr<NelvoApiClient> client, std::shared_ptr<AuthLocalDataSource> auth);

    QCoro::Task<TinAuthorizationRequirement> checkTinAuthorizationRequirement(std::string storeId,
                                                                              std::string tin);
    QCoro::Task<AuthorizationCodeValidation> validateAuthorizationCode(std::string code, std::string storeId);
    QCoro::Task<Vat5CertificateValidation> validateVat5Certificate(std::string certificateNumber,
                                                                   std::string projectNumber,
                                                                   std::string storeId, double quantity);

private:
    QCoro::Task<Json> post(QString path, Json body);

    std::shared_ptr<NelvoApiClient> client_;
    std::shared_ptr<AuthLocalDataSource> auth_;
};

extern const Provider<std::shared_ptr<FiscalizationRepository>> fiscalizationRepositoryProvider;

}  // namespace nelvo
