/*
 * Connects a tax profile list to the container: state is read from providers, and changes go out
 * through the remote data source. The three actions leave the provider's list as it was, so their
 * effect shows after a reload.
 */
#include "features/products/presentation/controllers/tax_profiles_controller.h"

#include "core/access/access_control.h"
#include "features/products/domain/tax_profile_rules.h"
#include "features/sale/sale.h"

namespace nelvo {

// Each listener owns a copy of `changed`. One callback serves three sources and is not told which
// one changed, so it has to read afresh whatever it shows.
void TaxProfilesController::watch(QObject* owner, std::function<void()> changed) const {
    container_->listen(
        taxProfilesProvider, owner, [changed](const auto&) { changed(); }, false);
    container_->listen(signedInSessionProvider, owner, [changed](const auto&) { changed(); });
    container_->listen(activeStoreIdProvider, owner, [changed](const auto&) { changed(); });
}

AsyncValue<std::vector<PosTaxProfile>> TaxProfilesController::profiles() const {
    return container_->read(taxProfilesProvider);
}

bool TaxProfilesController::mayManage() const {
    return canManageTaxProfiles(container_->read(signedInSessionProvider));
}

std::string TaxProfilesController::storeId() const {
    // Without a container or an active store the id is empty, not an error.
    return container_ ? container_->read(activeStoreIdProvider).value_or(std::string()) : std::string();
}

void TaxProfilesController::reload() const {
    if (container_) {
        container_->invalidate(taxProfilesProvider);
    }
}

// Each call reads what it needs before its first wait: the page that owns the controller may close
// while the service answers.
QCoro::Task<void> TaxProfilesController::setDefault(PosTaxProfile profile) const {
    const auto remote = container_->read(posRemoteDataSourceProvider);
    // The profile is a by-value parameter, so it lives in the coroutine's frame until the answer
    // comes.
    QCoro::Task<PosTaxProfile> saving =
        remote->saveTaxProfile(taxProfileDefaultPayload(profile, storeId()), profile.id);
    co_await std::move(saving);
}

QCoro::Task<void> TaxProfilesController::toggleActive(PosTaxProfile profile) const {
    const auto remote = container_->read(posRemoteDataSourceProvider);
    QCoro::Task<PosTaxProfile> saving =
        remote->saveTaxProfile(taxProfileToggleActivePayload(profile, storeId()), profile.id);
    co_await std::move(saving);
}

QCoro::Task<void> TaxProfilesController::remove(PosTaxProfile profile) const {
    const auto remote = container_->read(posRemoteDataSourceProvider);
    // Deleting needs the id alone, without a payload or the store.
    QCoro::Task<void> deleting = remote->deleteTaxProfile(profile.id);
    co_await std::move(deleting);
}

}  // namespace nelvo
