/*
 * Serves the cached tenant snapshot as provider state. The build answers from the repository's
 * stored snapshot and queues a refresh behind it, or fetches first when nothing is stored;
 * refreshes and saves then both go through the repository and end as the controller's state, a
 * failure carrying the value shown before. The attach function overrides two store configuration
 * providers of a container, so that section saves run through the controller and the sections are
 * read from its state. The two cache readers at the end work without providers, straight on a
 * database and session source handed to them.
 */
#include "features/intelligence/presentation/controllers/tenant_intelligence_controller.h"

#include "core/async/start_guarded.h"
#include "core/json/json_api_read.h"
#include "core/network/nelvo_api_client_provider.h"
#include "core/providers/foundation_providers.h"
#include "features/auth/auth.h"
#include "settings/presentation/store_config_provider.h"
#include "settings/presentation/tenant_settings_section_save.h"

#include <QTimer>

namespace nelvo {
namespace {

// The session is read anew on each call, so a change of tenant is seen by the next read. No
// session, or a session without a tenant, gives an empty code. `auth` is used only before the
// first suspension, because a lambda's captures live in the function object and not in the
// coroutine frame.
CurrentTenantCode storedTenant(std::shared_ptr<AuthLocalDataSource> auth) {
    return [auth]() -> QCoro::Task<std::string> {
        QCoro::Task<std::optional<AppSession>> reading = auth->readSession();
        const std::optional<AppSession> session = co_await std::move(reading);
        co_return session && session->tenant ? session->tenant->code : std::string();
    };
}

}  // namespace

std::shared_ptr<IntelligenceRepository> TenantIntelligenceController::repository() const {
    return ref().read(intelligenceRepositoryProvider);
}

QCoro::Task<TenantIntelligenceState> TenantIntelligenceController::build() {
    const auto repo = repository();
    QCoro::Task<TenantIntelligenceState> reading = repo->snapshot();
    TenantIntelligenceState cached = co_await std::move(reading);
    if (cached.isEmpty()) {
        // With nothing to show there is no fallback: a failure of this fetch leaves the build as
        // its exception.
        QCoro::Task<TenantIntelligenceState> refreshing = repo->refresh();
        co_return co_await std::move(refreshing);
    }
    // After this build has published the cache.
    std::weak_ptr<TenantIntelligenceController> weak = weak_from_this();
    // The timer holds only a weak pointer, so it does not keep a dropped controller alive, and one
    // that is unmounted by then starts no request.
    QTimer::singleShot(0, [weak] {
        if (auto self = weak.lock(); self && self->isMounted()) {
            // The controller is passed as a parameter because parameters move into the coroutine
            // frame. A capture would end with the lambda object while the refresh is still
            // suspended.
            startGuarded<TenantIntelligenceState>(
                nullptr,
                [](std::shared_ptr<TenantIntelligenceController> held)
                    -> QCoro::Task<TenantIntelligenceState> {
                    QCoro::Task<TenantIntelligenceState> refreshing = held->refresh();
                    co_return co_await std::move(refreshing);
                }(self),
                {}, {}, "TenantIntelligenceController.refresh");
        }
    });
    co_return cached;
}

QCoro::Task<TenantIntelligenceState> TenantIntelligenceController::refresh() {
    using Value = AsyncValue<TenantIntelligenceState>;
    // A copy, since the state is replaced below and may change while the request runs; a pointer
    // into it could not be relied on afterwards.
    const std::optional<TenantIntelligenceState> before =
        state().valueOrNull() ? std::optional<TenantIntelligenceState>(*state().valueOrNull()) : std::nullopt;
    if (!before) {
        setState(Value::loading());
    }
    const auto repo = repository();
    // Only a starting value: both the try and the catch overwrite it before it is used.
    Value outcome = Value::loading();
    try {
        QCoro::Task<TenantIntelligenceState> refreshing = repo->refresh();
        outcome = Value::data(co_await std::move(refreshing));
    } catch (...) {
        outcome = Value::error(std::current_exception(), before);
    }
    // The controller may have been unmounted during the wait. The state is then left alone, but
    // the caller still gets its result.
    if (isMounted()) {
        setState(outcome);
    }
    if (const auto* value = outcome.valueOrNull()) {
        co_return *value;
    }
    // A failed refresh does not throw. The caller gets the earlier snapshot, or an empty one if
    // there was none, and learns of the failure only from the state.
    co_return before.value_or(TenantIntelligenceState{});
}

// The snapshot the repository returns replaces the whole state, not just the saved section. No
// loading state is set, so the old values stay up during the save.
QCoro::Task<void> TenantIntelligenceController::saveSettingsSection(std::string section, Json values) {
    using Value = AsyncValue<TenantIntelligenceState>;
    const auto repo = repository();
    const std::optional<TenantIntelligenceState> before =
        state().valueOrNull() ? std::optional<TenantIntelligenceState>(*state().valueOrNull()) : std::nullopt;
    Value outcome = Value::loading();
    try {
        QCoro::Task<TenantIntelligenceState> saving =
            repo->saveSettingsSection(std::move(section), std::move(values));
        outcome = Value::data(co_await std::move(saving));
    } catch (...) {
        outcome = Value::error(std::current_exception(), before);
    }
    if (isMounted()) {
        setState(outcome);
    }
}

const Provider<std::shared_ptr<IntelligenceLocalDataSource>> intelligenceLocalDataSourceProvider{
    "intelligenceLocalDataSourceProvider",
    [](Ref& ref) { return std::make_shared<IntelligenceLocalDataSource>(ref.read(appDatabaseProvider)); }};

const Provider<std::shared_ptr<IntelligenceRemoteDataSource>> intelligenceRemoteDataSourceProvider{
    "intelligenceRemoteDataSourceProvider", [](Ref& ref) {
        return std::make_shared<IntelligenceRemoteDataSource>(ref.read(nelvoApiClientProvider));
    }};

const Provider<std::shared_ptr<IntelligenceRepository>> intelligenceRepositoryProvider{
    "intelligenceRepositoryProvider", [](Ref& ref) {
        return std::make_shared<IntelligenceRepository>(ref.read(intelligenceLocalDataSourceProvider),
                                                        ref.read(intelligenceRemoteDataSourceProvider),
                                                        ref.read(authLocalDataSourceProvider));
    }};

const AsyncNotifierProvider<TenantIntelligenceController> tenantIntelligenceControllerProvider{
    "tenantIntelligenceControllerProvider"};

namespace {

// A free coroutine with its own copies: the caller's function object may be gone before the save ends.
QCoro::Task<void> saveSectionThroughController(ProviderContainer* container, std::string section,
                                               Json values) {
    const auto controller = container->notifier(tenantIntelligenceControllerProvider);
    co_await controller->saveSettingsSection(std::move(section), std::move(values));
    // The controller keeps a failed save as its state; the caller hears of it as a failure.
    const AsyncValue<TenantIntelligenceState> state = container->read(tenantIntelligenceControllerProvider);
    if (state.hasError()) {
        std::rethrow_exception(state.error());
    }
}

}  // namespace

void attachTenantIntelligence(ProviderContainer& container) {
    // The returned function keeps a raw pointer, so the container must outlive every save started
    // through it.
    container.overrideWith(tenantSettingsSectionSaveProvider, [](Ref& ref) -> TenantSettingsSectionSave {
        ProviderContainer* owner = &ref.container();
        return [owner](std::string section, Json values) {
            return saveSectionThroughController(owner, std::move(section), std::move(values));
        };
    });
    // Gives no sections until the controller has a value, which keeps "not loaded yet" apart from
    // settings that are loaded but empty.
    container.overrideWith(tenantSettingsSectionsProvider, [](Ref& ref) -> std::optional<Json> {
        const AsyncValue<TenantIntelligenceState> state = ref.watch(tenantIntelligenceControllerProvider);
        const TenantIntelligenceState* value = state.valueOrNull();
        return value ? std::optional<Json>(value->settings) : std::nullopt;
    });
}

QCoro::Task<Json> readCachedSettingsSections(std::shared_ptr<AppDatabase> database,
                                             std::shared_ptr<AuthLocalDataSource> auth) {
    // The data source lives in this coroutine's frame and so lasts until the awaited read is done.
    IntelligenceLocalDataSource local(std::move(database));
    QCoro::Task<TenantIntelligenceState> reading = local.readSnapshot(storedTenant(std::move(auth)));
    const TenantIntelligenceState snapshot = co_await std::move(reading);
    co_return snapshot.settings.empty() ? Json() : snapshot.settings;
}

QCoro::Task<std::optional<std::string>> readCachedStoreCurrency(std::shared_ptr<AppDatabase> database,
                                                                std::shared_ptr<AuthLocalDataSource> auth) {
    IntelligenceLocalDataSource local(std::move(database));
    QCoro::Task<TenantIntelligenceState> reading = local.readSnapshot(storedTenant(std::move(auth)));
    const TenantIntelligenceState snapshot = co_await std::move(reading);
    // The pointer leads into `snapshot`, which must stay in scope until the currency is read. A
    // missing section gives the same answer as a section without a currency.
    const Json* section = snapshot.section("store_config");
    if (!section) {
        co_return std::nullopt;
    }
    co_return json_api::trimmedText(*section, "currency_code");
}

}  // namespace nelvo
