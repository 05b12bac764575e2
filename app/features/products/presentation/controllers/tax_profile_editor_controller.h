#pragma once

#include "core/json/json.h"
#include "core/state/state.h"
#include "features/fiscalization/fiscalization.h"
#include "features/products/domain/pos_tax_profile.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QObject;

namespace nelvo {

class ProviderContainer;

// The values the tax profile form opens with: the profile's, or a new active VAT profile's.
struct TaxProfileFormStart {
    bool editing = false;
    QString name;
    QString code;
    std::string taxType = "vat";
    std::optional<double> rate;  // none: the field starts empty
    bool inclusive = false;
    bool isDefault = false;
    bool active = true;
    std::optional<std::string> eisTaxRateId;
};
TaxProfileFormStart taxProfileFormStart(const std::optional<PosTaxProfile>& profile);

// The type choices as (label, value); a stored type the list does not know is kept at the end.
std::vector<std::pair<QString, QString>> taxTypeChoices(const std::string& storedType);

// The fiscal terminal's tax rates a profile may map to, and the index of the one it maps to (-1
// for none).
struct TaxFiscalRateChoices {
    std::vector<std::pair<QString, QString>> rates;  // (label, id)
    int selected = -1;
};
// None while the terminal loads or failed, without a terminal, or when it has no rates.
std::optional<TaxFiscalRateChoices> taxFiscalRateChoices(
    const AsyncValue<std::optional<FiscalTerminal>>& terminal, const std::optional<std::string>& mappedId);

// What the tax profile editor reads and writes: the store's fiscal terminal rates and the save.
class TaxProfileEditorController {
public:
    TaxProfileEditorController(ProviderContainer* container, std::string storeId,
                               std::optional<std::string> profileId);

    // Calls `changed` now and whenever the store's terminal changes, for as long as `owner` lives;
    // nothing without a container or a store.
    void watchFiscalRates(QObject* owner, std::function<void()> changed) const;
    std::optional<TaxFiscalRateChoices> fiscalRates(const std::optional<std::string>& mappedId) const;
    // Creates the profile, or updates the edited one; the service's answer.
    QCoro::Task<PosTaxProfile> save(Json payload) const;

private:
    ProviderContainer* container_;
    std::string storeId_;
    std::optional<std::string> profileId_;
};

}  // namespace nelvo
