#include "app_main.h"

#include "core/startup/error_hooks.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"
#include "platform/platform_services.h"
#include "platform/window_manager.h"
#include "root/startup/nelvo_pos_bootstrap.h"
#include "root/startup/start_sequence.h"
#include "root/startup/startup_texts.h"

#include "core/logging/nelvo_provider_observer.h"
#include "core/startup/tooltip_resize_guard.h"
#include "core/state/provider_container.h"
#include "database/gate/encryption_locked_database_source.h"
#include "design_system/input/unfocused_wheel_guard.h"
#include "design_system/toast/toast_sink.h"
#include "features/auth/data/auth_local_data_source.h"
#include "features/auth/presentation/auth_controller.h"
#include "features/intelligence/presentation/controllers/tenant_intelligence_controller.h"
#include "features/notifications/presentation/notification_toast_sink.h"
#include "features/security/presentation/security_app_lock.h"
#include "features/sync/presentation/sync_controller_provider.h"
#include "platform/secure_storage/secure_key_value_store.h"
#include "root/nelvo_pos_app.h"
#include "shell/database_gate/local_database_gate.h"

namespace nelvo {

namespace {

// Each fresh application (the first, and one after every reset of a locked database) gets a state
// container of its own, so nothing of the old database's state reaches the new one.
std::shared_ptr<ProviderContainer> newApplicationContainer() {
    auto container = std::make_shared<ProviderContainer>();
    container->addObserver(std::make_shared<NelvoProviderObserver>());
    attachSyncEngine(*container);
    attachAppLock(*container);
    attachTenantIntelligence(*container);
    return container;
}

// The device id for the locked-database report. It is read outside any application container:
// while the locked page shows, no application runs.
LocalDatabaseGate::DeviceIdReader deviceIdReader() {
    auto local = std::make_shared<AuthLocalDataSource>(SecureKeyValueStore::shared());
    return [local]() -> QCoro::Task<std::optional<QString>> {
        auto reading = local->readOrCreateDeviceId();
        const std::string id = co_await std::move(reading);
        co_return QString::fromStdString(id);
    };
}

}  // namespace

void appMain(const std::vector<std::string>& /*args*/) {
    runGuarded([] {
        TooltipResizeGuard::instance().ensureRegistered();
        UnfocusedWheelGuard::instance().ensureRegistered();
        installErrorHooks();
        ToastSink::install(std::make_shared<NotificationToastSink>());
        auto& window = PlatformServices::instance().get<WindowManager>(PlatformServiceKind::WindowManager);
        const auto platformTexts = platformAppLocalizations();
        applyMainWindowOptions(window, platformTexts->appTitle());
        logAppStart();
        const SplashTexts splash = splashTextsFrom(*platformTexts);
        window.setContent(new LocalDatabaseGate(
            [splash](int) {
                auto container = newApplicationContainer();
                // The stored session is restored while the splash plays, so the first page after it
                // is the one the session leads to.
                container->read(authControllerProvider);
                return new NelvoPosBootstrap(splash, [container] { return new NelvoPosApp(container); });
            },
            EncryptionLockedDatabaseSource::forApplication(), deviceIdReader(),
            lockedDatabaseTextsFrom(*platformTexts)));
    });
}

}  // namespace nelvo
