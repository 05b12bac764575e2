/*
 * Turns a stored tax profile and the fiscal terminal's state into what an editing form shows, and
 * sends the form's payload to the service. The free functions are plain conversions; the
 * controller feeds them from the container and supplies the store and profile ids. The callback
 * given to watchFiscalRates receives no data, so it has to ask fiscalRates again.
 */
#include "features/products/presentation/controllers/tax_profile_editor_controller.h"

#include "features/fiscalization/fiscalization.h"
#include "features/products/domain/tax_profile_rules.h"
#include "features/sale/sale.h"

namespace nelvo {

TaxProfileFormStart taxProfileFormStart(const std::optional<PosTaxProfile>& profile) {
    TaxProfileFormStart start;
    if (!profile) {
        return start;
    }
    start.editing = true;
    start.name = QString::fromStdString(profile->name);
    start.code = QString::fromStdString(profile->code);
    // A profile without a type keeps the form's default of "vat".
    if (!profile->taxType.empty()) {
        start.taxType = profile->taxType;
    }
    start.rate = profile->rate;
    start.inclusive = profile->isInclusive;
    start.isDefault = profile->isDefault;
    start.active = profile->isActive;
    start.eisTaxRateId = profile->eisTaxRateId;
    return start;
}

std::vector<std::pair<QString, QString>> taxTypeChoices(const std::string& storedType) {
    std::vector<std::pair<QString, QString>> choices;
    bool known = false;
    for (const TaxTypeOption& option : taxTypeOptions()) {
        choices.emplace_back(QString::fromUtf8(option.label), QString::fromLatin1(option.value));
        known = known || storedType == option.value;
    }
    if (!known) {
        // A stored type the list does not know is kept and shown as it is.
        choices.emplace_back(QString::fromStdString(storedType), QString::fromStdString(storedType));
    }
    return choices;
}

std::optional<TaxFiscalRateChoices> taxFiscalRateChoices(
    const AsyncValue<std::optional<FiscalTerminal>>& terminal, const std::optional<std::string>& mappedId) {
    const auto* held = terminal.valueOrNull();
    // Rates held from an earlier load are not offered while the terminal reloads or after it
    // failed.
    if (terminal.isLoading() || terminal.hasError() || !held || !held->has_value() ||
        (*held)->taxRates.empty()) {
        return std::nullopt;
    }
    TaxFiscalRateChoices choices;
    for (const FiscalTaxRate& rate : (*held)->taxRates) {
        if (mappedId && rate.id == *mappedId) {
            // Taken before the append, the size is the index this rate is about to get: a match on
            // the third rate gives 2. A mapped id that is not among the rates leaves -1.
            choices.selected = int(choices.rates.size());
        }
        choices.rates.emplace_back(QString::fromStdString(rate.label()), QString::fromStdString(rate.id));
    }
    return choices;
}

TaxProfileEditorController::TaxProfileEditorController(ProviderContainer* container, std::string storeId,
                                                       std::optional<std::string> profileId)
    : container_(container), storeId_(std::move(storeId)), profileId_(std::move(profileId)) {}

void TaxProfileEditorController::watchFiscalRates(QObject* owner, std::function<void()> changed) const {
    if (!container_ || storeId_.empty()) {
        return;
    }
    container_->listen(
        fiscalTerminalProvider(storeId_), owner, [changed = std::move(changed)](const auto&) { changed(); },
        true);
}

std::optional<TaxFiscalRateChoices> TaxProfileEditorController::fiscalRates(
    const std::optional<std::string>& mappedId) const {
    if (!container_ || storeId_.empty()) {
        return std::nullopt;
    }
    return taxFiscalRateChoices(container_->read(fiscalTerminalProvider(storeId_)), mappedId);
}

// Unlike the two rate methods, this one needs a container. Members are read before the first wait,
// so the coroutine does not touch the controller once it resumes.
QCoro::Task<PosTaxProfile> TaxProfileEditorController::save(Json payload) const {
    const auto remote = container_->read(posRemoteDataSourceProvider);
    QCoro::Task<PosTaxProfile> saving = remote->saveTaxProfile(std::move(payload), profileId_);
    co_return co_await std::move(saving);
}

}  // namespace nelvo
