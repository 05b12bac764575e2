/*
 * Loads the device settings and saves each change, showing it in the state before storage has
 * confirmed it. A setter names the one field it changes, change lays that over the current
 * settings, and saveSettings publishes the result, stores it and then settles the state. Saves may
 * overlap, and the shared counter saves_ lets only the newest one settle the state.
 */
#include "settings/presentation/app_settings_controller.h"

#include "core/logging/nelvo_logger.h"
#include "settings/data/settings_providers.h"

#include <QMessageLogger>

namespace nelvo {

// Tasks are made before they are awaited: GCC 12 destroys the temporaries of a co_await expression
// twice.

namespace {

// Through Qt's message handler, which the start-up error hooks log as "framework.error".
void reportSaveFailure(const std::exception_ptr& error) {
    // The error text goes through "%s" so that a percent sign in it is not read as a format.
    QMessageLogger(nullptr, 0, nullptr, "while saving app settings").critical("%s", errorText(error).c_str());
}

}  // namespace

QCoro::Task<AppSettings> AppSettingsController::build() {
    auto repository = ref().read(settingsRepositoryProvider);
    auto load = repository->load();
    co_return co_await std::move(load);
}

// Returns a copy, so the result stays valid when the state is replaced. The mounted check comes
// first, so the state is not read on an unmounted controller.
AppSettings AppSettingsController::current() const {
    const AppSettings* loaded = isMounted() ? state().valueOrNull() : nullptr;
    return loaded ? *loaded : AppSettings::defaults();
}

QCoro::Task<void> AppSettingsController::saveSettings(AppSettings settings) {
    // Keeps the controller alive while the coroutine is suspended; the members used after the
    // await would otherwise dangle if the last owner let go.
    const auto self = shared_from_this();
    auto repository = ref().read(settingsRepositoryProvider);
    const AppSettings* loaded = state().valueOrNull();
    // Copied before setState, because loaded points into the state that is about to be replaced.
    const AppSettings remembered = loaded ? *loaded : AppSettings::defaults();
    // If save 2 starts while save 1 is waiting, saves_ becomes 2. Save 1 then finds 1 != 2 on its
    // return and leaves the state to save 2.
    const std::uint64_t save = ++saves_;
    // Passes a copy, since settings itself is moved into the repository call below.
    setState(AsyncValue<AppSettings>::data(settings));

    std::optional<AppSettings> saved;
    std::exception_ptr failure;
    try {
        auto store = repository->save(std::move(settings));
        saved = co_await std::move(store);
    } catch (...) {
        // The exception is held and not passed on, so a caller awaiting a setter sees it finish
        // normally even when storing failed.
        failure = std::current_exception();
    }
    // Comes before the counter check, so the failure of an overtaken save is reported as well.
    if (failure) {
        reportSaveFailure(failure);
    }
    if (save != saves_) {
        // A newer save set the state meanwhile; it stays.
        co_return;
    }
    // saved holds a value exactly when failure is null. Success takes what the repository
    // returned, not what was passed in; failure puts back the settings from before this save.
    setState(AsyncValue<AppSettings>::data(failure ? remembered : std::move(*saved)));
}

// A QCoro task runs at once up to its first suspension, so the state already holds the change when
// this call first suspends. Two setters called in a row without awaiting thus build on each other:
// setDensity and then setTextScale keeps both.
QCoro::Task<void> AppSettingsController::change(AppSettings::Changes changes) {
    auto save = saveSettings(current().copyWith(changes));
    co_await std::move(save);
}

QCoro::Task<void> AppSettingsController::setThemeMode(std::string themeMode) {
    auto run = change({.themeMode = std::move(themeMode)});
    co_await std::move(run);
}

QCoro::Task<void> AppSettingsController::setLanguageCode(std::string languageCode) {
    auto run = change({.languageCode = std::move(languageCode)});
    co_await std::move(run);
}

QCoro::Task<void> AppSettingsController::setDocumentLanguageCode(std::string documentLanguageCode) {
    auto run = change({.documentLanguageCode = std::move(documentLanguageCode)});
    co_await std::move(run);
}

QCoro::Task<void> AppSettingsController::setDensity(std::string density) {
    auto run = change({.density = std::move(density)});
    co_await std::move(run);
}

QCoro::Task<void> AppSettingsController::setSidebarPinnedOpen(bool pinnedOpen) {
    auto run = change({.sidebarPinnedOpen = pinnedOpen});
    co_await std::move(run);
}

// Clamped before it reaches the state, so 2.0 is shown and stored as 1.5.
QCoro::Task<void> AppSettingsController::setTextScale(double textScale) {
    auto run = change({.textScale = AppSettings::clampTextScale(textScale)});
    co_await std::move(run);
}

QCoro::Task<void> AppSettingsController::setLastTenantCode(std::optional<std::string> tenantCode) {
    auto run = change({.lastTenantCode = std::move(tenantCode)});
    co_await std::move(run);
}

QCoro::Task<void> AppSettingsController::setSyncInterval(int minutes) {
    auto run = change({.syncIntervalMinutes = minutes});
    co_await std::move(run);
}

QCoro::Task<void> AppSettingsController::setSyncHeavyIntervalMinutes(int minutes) {
    auto run = change({.syncHeavyIntervalMinutes = minutes});
    co_await std::move(run);
}

QCoro::Task<void> AppSettingsController::setSyncOnLaunch(bool enabled) {
    auto run = change({.syncOnLaunch = enabled});
    co_await std::move(run);
}

QCoro::Task<void> AppSettingsController::setSyncOnReconnect(bool enabled) {
    auto run = change({.syncOnReconnect = enabled});
    co_await std::move(run);
}

QCoro::Task<void> AppSettingsController::setSyncPeriodically(bool enabled) {
    auto run = change({.syncPeriodically = enabled});
    co_await std::move(run);
}

QCoro::Task<void> AppSettingsController::setSyncMode(std::string mode) {
    auto run = change({.syncMode = std::move(mode)});
    co_await std::move(run);
}

QCoro::Task<void> AppSettingsController::setSyncBatchRecordLimit(int limit) {
    auto run = change({.syncBatchRecordLimit = limit});
    co_await std::move(run);
}

QCoro::Task<void> AppSettingsController::setSyncMaxConcurrency(int concurrency) {
    auto run = change({.syncMaxConcurrency = concurrency});
    co_await std::move(run);
}

QCoro::Task<void> AppSettingsController::pauseSyncUntil(DateTime until) {
    auto run = change({.syncPausedUntil = until});
    co_await std::move(run);
}

// Fixes an end time from the clock at the moment of the call, in local time as syncPausedUntil
// requires. Thirty minutes arrive as 1,800,000 ms and are added as 1,800,000,000 microseconds.
QCoro::Task<void> AppSettingsController::pauseSyncFor(std::chrono::milliseconds duration) {
    const DateTime until = DateTime::now().toLocal().addMicroseconds(
        std::chrono::duration_cast<std::chrono::microseconds>(duration).count());
    auto run = pauseSyncUntil(until);
    co_await std::move(run);
}

QCoro::Task<void> AppSettingsController::resumeSyncNow() {
    // An explicit nullopt clears the pause, whereas leaving the field out of Changes would keep
    // it; FieldUpdate exists to tell the two apart.
    auto run = change({.syncPausedUntil = std::nullopt});
    co_await std::move(run);
}

}  // namespace nelvo
