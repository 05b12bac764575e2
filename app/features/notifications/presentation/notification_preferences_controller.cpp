/*
 * Holds the notification preferences as provider state and funnels their changes through save,
 * which stamps the record, publishes it and then hands it to the repository. The profile methods
 * build on patch, which applies a function to the current record; import and reset hand save a
 * complete record. build loads the record for the current session, and the saves_ counter links it
 * to save, so a load can tell that a newer change has overtaken it.
 */
#include "features/notifications/presentation/notification_preferences_controller.h"

#include "core/json/json_depth.h"
#include "core/state/state.h"
#include "features/auth/auth.h"
#include "features/notifications/data/notification_preferences_providers.h"
#include "features/notifications/domain/notification_preferences_json_depth.h"
#include "settings/presentation/app_settings_controller.h"

#include <stdexcept>

namespace nelvo {

namespace {

// Folds two cases into one: a null pointer means authentication has no value yet, an empty
// optional inside it means nobody is signed in.
std::optional<AppSession> sessionOf(const AsyncValue<std::optional<AppSession>>& auth) {
    const std::optional<AppSession>* session = auth.valueOrNull();
    return session ? *session : std::nullopt;
}

}  // namespace

const Provider<NotificationUIPreferences> notificationPreferencesValueProvider{
    "notificationPreferencesValueProvider", [](Ref& ref) {
        // Watching rather than reading makes this value follow the controller's later states.
        const AsyncValue<NotificationUIPreferences>& state =
            ref.watch(notificationPreferencesControllerProvider);
        const NotificationUIPreferences* held = state.valueOrNull();
        return held ? *held : NotificationUIPreferences();
    }};

QCoro::Task<NotificationUIPreferences> NotificationPreferencesController::build() {
    // This watch makes build run again when the session changes; the repository below is merely
    // read.
    const std::optional<AppSession> session = sessionOf(ref().watch(authControllerProvider));
    auto repository = ref().read(notificationPreferencesRepositoryProvider);
    // A weak pointer, because the callback is handed to the repository and must not keep a
    // discarded controller alive.
    std::weak_ptr<NotificationPreferencesController> self = weak_from_this();
    const int savesAtStart = saves_;
    auto loading = repository->load(session, [self, savesAtStart] {
        auto alive = self.lock();
        // If saves_ was 2 when the load began and a save has since made it 3, the callback answers
        // false, as it does once the controller is gone or unmounted.
        return alive && alive->isMounted() && alive->saves_ == savesAtStart;
    });
    co_return co_await std::move(loading);
}

NotificationUIPreferences NotificationPreferencesController::current() const {
    try {
        // state() throws std::logic_error before the first build; the catch turns that into the
        // defaults, so callers need not know whether loading has begun.
        if (const NotificationUIPreferences* held = state().valueOrNull()) {
            return *held;
        }
    } catch (const std::logic_error&) {
        // Not built yet.
    }
    return {};
}

const Clock& NotificationPreferencesController::clock() const {
    return *ref().read(notificationPreferencesClockProvider);
}

std::string NotificationPreferencesController::localeCode() const {
    const std::string language = ref().notifier(appSettingsControllerProvider)->current().languageCode;
    // An empty code is treated like "system" and falls through to the account's locale.
    if (!language.empty() && language != "system") {
        return language;
    }
    if (const std::optional<AppSession> session = sessionOf(ref().read(authControllerProvider));
        session && !session->user.locale.empty()) {
        return session->user.locale;
    }
    return "en";
}

QCoro::Task<void> NotificationPreferencesController::save(NotificationUIPreferences preferences) {
    // Keeps the controller alive while the write is suspended, even if its provider drops it. The
    // controller must therefore be owned by a shared_ptr.
    auto self = shared_from_this();
    // Counted before the new state is set, so a load still in flight is already stale when the
    // change appears.
    ++saves_;
    const NotificationUIPreferences touched = preferences.touch(clock());
    // QCoro tasks start running at the call, so this state is visible before the caller awaits
    // anything. An error from the write reaches the awaiting caller and leaves this state in
    // place.
    setState(AsyncValue<NotificationUIPreferences>::data(touched));
    auto repository = ref().read(notificationPreferencesRepositoryProvider);
    const std::optional<AppSession> session = sessionOf(ref().read(authControllerProvider));
    auto saving = repository->save(localeCode(), touched, session);
    co_await std::move(saving);
}

QCoro::Task<void> NotificationPreferencesController::patch(Change change) {
    // The change is applied to the record held at the moment of the call, or to the defaults if
    // there is none.
    auto saving = save(change(current()));
    co_await std::move(saving);
}

QCoro::Task<void> NotificationPreferencesController::saveProfile(QString name) {
    const Clock& now = clock();
    // The lambda holds a reference to the provider's clock, not to a local, and patch calls it
    // before anything suspends. The name is copied into it.
    auto patching =
        patch([&now, name](const NotificationUIPreferences& p) { return p.upsertProfile(name, now); });
    co_await std::move(patching);
}

QCoro::Task<void> NotificationPreferencesController::applyProfile(QString name) {
    const Clock& now = clock();
    auto patching =
        patch([&now, name](const NotificationUIPreferences& p) { return p.applyProfile(name, now); });
    co_await std::move(patching);
}

QCoro::Task<void> NotificationPreferencesController::deleteProfile(QString name) {
    const Clock& now = clock();
    auto patching =
        patch([&now, name](const NotificationUIPreferences& p) { return p.removeProfile(name, now); });
    co_await std::move(patching);
}

QCoro::Task<void> NotificationPreferencesController::resetDefaults() {
    // Replaces the whole record, stored profiles and active profile name included.
    auto saving = save(NotificationUIPreferences());
    co_await std::move(saving);
}

QCoro::Task<void> NotificationPreferencesController::importJson(QString text, bool importAsProfile) {
    const std::optional<Json> parsed =
        tryParseJsonWithin(text.toStdString(), kNotificationPreferencesMaxDepth);
    if (!parsed) {
        // Thrown inside a coroutine, so the caller meets it when awaiting the task, not at the
        // call itself.
        throw std::invalid_argument("The text is not JSON, or nests too deeply.");
    }
    const Json& json = *parsed;
    if (!json.is_object()) {
        throw std::invalid_argument("Expected a JSON object.");
    }
    const auto profileMember = json.find("profile");
    // An object under "profile" marks an exported profile and is imported as one even when
    // importAsProfile is false. Without it, the flag decides whether the top-level object is read
    // as a whole record or as a profile.
    const bool hasProfileObject = profileMember != json.end() && profileMember->is_object();
    if (!importAsProfile && !hasProfileObject) {
        NotificationUIPreferences imported = NotificationUIPreferences::fromJson(json);
        auto saving = save(std::move(imported));
        co_await std::move(saving);
        co_return;
    }
    // A null member counts as absent, and the top-level object is then read as the profile.
    if (importAsProfile && profileMember != json.end() && !profileMember->is_object() &&
        !profileMember->is_null()) {
        throw std::invalid_argument("The profile member must be a JSON object.");
    }
    const Json& source = hasProfileObject ? *profileMember : json;
    const NotificationUIProfile profile = NotificationUIProfile::fromJson(source);
    // Starting from the current record keeps the other settings; the import adds the profile and
    // makes its name the active one.
    NotificationUIPreferences next = current();
    next.profiles.insert(profile.name, profile);
    next.activeProfileName = profile.name;
    auto saving = save(std::move(next));
    co_await std::move(saving);
}

QString NotificationPreferencesController::exportJson(const std::optional<QString>& profileName) const {
    const NotificationUIPreferences record = current();
    Json out;
    if (profileName) {
        if (const NotificationUIProfile* profile = record.profiles.get(*profileName)) {
            // The "profile" member is what importJson looks for, so this text can be read back as
            // a profile.
            out = Json{{"export_type", "notification_profile"}, {"profile", profile->toJson()}};
        }
    }
    // Still null when no name was given or no profile bears it.
    if (out.is_null()) {
        out = record.toJson();
    }
    return QString::fromStdString(out.dump(2));
}

}  // namespace nelvo
