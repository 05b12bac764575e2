/*
 * Turns notification preferences into JSON and back, and answers how a card looks and how long it
 * stays. Reading takes defaults for absent members, while a wrong kind where a number, list or
 * object is needed throws with the path to it. Saving, removing or applying a profile returns a
 * new record and leaves the old one as it was. Records and profiles decode through each other, so
 * a profile's preferences may hold profiles of their own. Colours, durations and enabled types are
 * all looked up by notificationTypeName.
 */
#include "features/notifications/domain/notification_ui_preferences.h"

#include "core/json/json_api_read.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/json/json_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nelvo {

namespace {

std::string kindOf(const Json& value) {
    return std::string(jsonKindName(value));
}

// Numbers from outside can be anything a double holds; they are brought into range before they
// become integers, so 1e300 is a large count rather than undefined behaviour.
std::int64_t truncatedInteger(double value) {
    // std::clamp hands NaN back unchanged, and casting NaN to an integer is undefined, so it
    // becomes 0 first.
    if (std::isnan(value)) {
        return 0;
    }
    // The limit is below 2^53, so a double holds it exactly and the cast fits: 1e300 gives
    // 9000000000000000, and -2.7 gives -2.
    constexpr double kLimit = 9.0e15;
    return static_cast<std::int64_t>(std::trunc(std::clamp(value, -kLimit, kLimit)));
}

// Narrows through 64 bits and then to the limits of int, so 3000000000 gives 2147483647 instead of
// wrapping.
int truncatedInt(double value) {
    return static_cast<int>(std::clamp<std::int64_t>(truncatedInteger(value), std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Keeps the low 32 bits however the number was written, so a signed colour such as -16777216
// becomes 0xFF000000.
QRgb colorOf(const Json& value) {
    std::int64_t wide = 0;
    if (value.is_number_unsigned()) {
        wide = static_cast<std::int64_t>(value.get<std::uint64_t>() & 0xFFFFFFFFu);
    } else if (value.is_number_integer()) {
        wide = value.get<std::int64_t>();
    } else {
        wide = truncatedInteger(value.get<double>());
    }
    return static_cast<QRgb>(static_cast<std::uint64_t>(wide) & 0xFFFFFFFFu);
}

double readReal(const Json& json, const char* key, double fallback) {
    return json_api::real(json_api::member(json, key), fallback);
}

QString readText(const Json& json, const char* key, const QString& fallback) {
    const std::optional<std::string> value = json_api::optionalText(json, key);
    return value ? QString::fromStdString(*value) : fallback;
}

// A number (a text or another kind fails), truncated and held inside the range of an int.
int readInt(const Json& json, const char* key, int fallback) {
    const std::optional<double> value = json_api::strict::optionalNumber(json, key);
    return value ? truncatedInt(*value) : fallback;
}

// The fallback passes through its own key, so an absent member gives the fallback, while a text
// that matches no key gives topRight whatever the fallback is.
NotificationPosition readPosition(const Json& json, const char* key, NotificationPosition fallback) {
    return NotificationPositionX::fromKey(readText(json, key, NotificationPositionX::key(fallback)));
}

// Absent, null and empty lists give the default background pair, so decoding never yields an empty
// list. The path serves only for errors: a bad third item is reported as background_colors[2].
NotificationColors readColors(const Json* value, const std::string& path) {
    if (value == nullptr || value->is_null()) {
        return NotificationUIPreferences::defaultBackgroundColors();
    }
    if (!value->is_array()) {
        throw JsonDecodeError(path, "must be a list, found " + kindOf(*value));
    }
    if (value->empty()) {
        return NotificationUIPreferences::defaultBackgroundColors();
    }
    NotificationColors colors;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& item = (*value)[i];
        if (!item.is_number()) {
            throw JsonDecodeError(path + "[" + std::to_string(i) + "]",
                                  "must be a number, found " + kindOf(item));
        }
        colors.append(colorOf(item));
    }
    return colors;
}

// An object member, absent and null reading as an empty object.
const Json& readObject(const Json& json, const char* key) {
    // Static, because the caller gets a reference that has to outlive this call.
    static const Json empty = Json::object();
    const Json* value = json_api::objectOrNone(json, key);
    return value == nullptr ? empty : *value;
}

DateTime readTime(const Json& json, const char* key) {
    return json_api::date(json, key).value_or(DateTime());
}

// Colours go out as unsigned numbers: 0xEE0F172A is written as 3993966378, which colorOf reads
// back to the same bits.
Json colorsJson(const NotificationColors& colors) {
    Json out = Json::array();
    for (QRgb c : colors) {
        out.push_back(static_cast<std::uint32_t>(c));
    }
    return out;
}

QStringList allTypeNames() {
    QStringList names;
    for (NotificationType type : kAllNotificationTypes) {
        names.append(notificationTypeName(type));
    }
    return names;
}

DateTime utcNow(const Clock& clock) {
    return DateTime::fromTimePoint(clock.now(), true);
}

// The shared_ptr points at the static seed but owns nothing: built from an empty owner, it never
// deletes the object. It still tests as non-null, so checks on preferences take it as present.
NotificationUIProfile defaultProfile() {
    return NotificationUIProfile{QStringLiteral("default"),
                                 std::shared_ptr<const NotificationUIPreferences>(
                                     std::shared_ptr<void>(), &NotificationUIPreferences::defaultsSeed()),
                                 DateTime()};
}

}  // namespace

// Compares snapshots last and by content, so two separately decoded profiles can be equal.
// Comparing snapshots compares their profiles in turn, which leads back here.
bool NotificationUIProfile::operator==(const NotificationUIProfile& other) const {
    if (name != other.name || !(updatedAt == other.updatedAt)) {
        return false;
    }
    // The same pointer, or null on both sides, settles it without a deep compare; after this at
    // most one side is null, which counts as unequal.
    if (preferences == other.preferences) {
        return true;
    }
    return preferences && other.preferences && *preferences == *other.preferences;
}

Json NotificationUIProfile::toJson() const {
    // A profile without preferences is written with the defaults. Each inner pair starts with a
    // text, which makes the JSON library build an object instead of a list.
    return Json{{"name", name.toStdString()},
                {"preferences",
                 preferences ? preferences->toJson() : NotificationUIPreferences::defaultsSeed().toJson()},
                {"updated_at", updatedAt.toIso8601String()}};
}

NotificationUIProfile NotificationUIProfile::fromJson(const Json& json) {
    NotificationUIProfile profile;
    profile.name = readText(json, "name", QStringLiteral("Profile"));
    try {
        profile.preferences = std::make_shared<const NotificationUIPreferences>(
            NotificationUIPreferences::fromJson(readObject(json, "preferences")));
    } catch (const JsonDecodeError& e) {
        // An error that already names the member goes on as it is; one from inside the nested
        // record has a path relative to that record, so it is placed within the member.
        throw e.path() == "preferences" ? e : e.within("preferences");
    }
    profile.updatedAt = readTime(json, "updated_at");
    return profile;
}

// The copy shares the snapshot, which is const. Only the name field changes: a map that holds the
// profile keeps its own key.
NotificationUIProfile NotificationUIProfile::copyWith(const QString& newName) const {
    NotificationUIProfile copy = *this;
    copy.name = newName;
    return copy;
}

// The field initialisers do the work, and profiles stays empty. The seed needs this: the public
// constructor calls defaultProfile, which calls defaultsSeed and would re-enter the seed's own
// initialisation.
NotificationUIPreferences::NotificationUIPreferences(SeedTag) {}

NotificationUIPreferences::NotificationUIPreferences() {
    profiles.insert(QStringLiteral("default"), defaultProfile());
}

const NotificationUIPreferences& NotificationUIPreferences::defaultsSeed() {
    static const NotificationUIPreferences seed{SeedTag{}};
    return seed;
}

NotificationColors NotificationUIPreferences::defaultBackgroundColors() {
    return {0xEE0F172A, 0xEE1E293B};
}

// The keys must equal the results of notificationTypeName, because resolveGradient looks colours
// up by that name and quietly falls back to the background colours when nothing matches.
OrderedMap<NotificationColors> NotificationUIPreferences::defaultVariantColors() {
    return {{QStringLiteral("success"), {0xFF059669, 0xFF10B981}},
            {QStringLiteral("error"), {0xFFDC2626, 0xFFB91C1C}},
            {QStringLiteral("warning"), {0xFFF59E0B, 0xFFD97706}},
            {QStringLiteral("info"), {0xFF2563EB, 0xFF4F46E5}},
            {QStringLiteral("loading"), {0xFF475569, 0xFF334155}},
            {QStringLiteral("custom"), {0xFF0F766E, 0xFF1D4ED8}}};
}

Json NotificationUIPreferences::toJson() const {
    Json variants = Json::object();
    for (const auto& [name, colors] : variantColors) {
        variants[name.toStdString()] = colorsJson(colors);
    }
    Json durations = Json::object();
    for (const auto& [name, seconds] : durationByType) {
        durations[name.toStdString()] = seconds;
    }
    Json types = Json::array();
    for (const QString& type : enabledTypes) {
        types.push_back(type.toStdString());
    }
    Json profileJson = Json::object();
    for (const auto& [name, profile] : profiles) {
        profileJson[name.toStdString()] = profile.toJson();
    }
    // Reals stay reals on the wire (20.0, not 20), as the other clients read them.
    return Json{
        {"desktop_position", NotificationPositionX::key(desktopPosition).toStdString()},
        {"mobile_position", NotificationPositionX::key(mobilePosition).toStdString()},
        {"offset_x", offsetX},
        {"offset_y", offsetY},
        {"edge_margin", edgeMargin},
        {"title_size", titleSize},
        {"message_size", messageSize},
        {"action_size", actionSize},
        {"theme", theme.toStdString()},
        {"background_style", backgroundStyle.toStdString()},
        {"background_colors", colorsJson(backgroundColors)},
        {"variant_colors", std::move(variants)},
        {"blur_intensity", blurIntensity},
        {"border_radius", borderRadius},
        {"border_width", borderWidth},
        {"shadow_intensity", shadowIntensity},
        {"glow_intensity", glowIntensity},
        {"icon_style", iconStyle.toStdString()},
        {"icon_size", iconSize},
        {"icon_animation", iconAnimation.toStdString()},
        {"entry_animation", entryAnimation.toStdString()},
        {"exit_animation", exitAnimation.toStdString()},
        {"animation_duration_ms", animationDurationMs},
        {"animation_curve", animationCurve.toStdString()},
        {"default_duration_seconds", defaultDurationSeconds},
        {"duration_by_type", std::move(durations)},
        {"stack_notifications", stackNotifications},
        {"max_stack_count", maxStackCount},
        {"show_icon", showIcon},
        {"show_timestamp", showTimestamp},
        {"pause_on_hover", pauseOnHover},
        {"swipe_to_dismiss", swipeToDismiss},
        {"haptic_feedback", hapticFeedback},
        {"show_in_quiet_hours", showInQuietHours},
        {"priority_threshold", priorityThreshold},
        {"enabled_types", std::move(types)},
        {"respect_system_text_scale", respectSystemTextScale},
        {"respect_reduced_motion", respectReducedMotion},
        {"active_profile_name", activeProfileName.toStdString()},
        {"profiles", std::move(profileJson)},
        {"updated_at", updatedAt.toIso8601String()},
    };
}

NotificationUIPreferences NotificationUIPreferences::fromJson(const Json& json) {
    if (!json.is_object()) {
        throw JsonDecodeError("notification_ui_preferences", "must be an object, found " + kindOf(json));
    }
    const NotificationUIPreferences& d = defaultsSeed();
    // Starts with the field defaults and no profiles; the public constructor would add a "default"
    // profile even when the JSON lists only others.
    NotificationUIPreferences p{SeedTag{}};
    p.desktopPosition = readPosition(json, "desktop_position", d.desktopPosition);
    p.mobilePosition = readPosition(json, "mobile_position", d.mobilePosition);
    p.offsetX = readReal(json, "offset_x", d.offsetX);
    p.offsetY = readReal(json, "offset_y", d.offsetY);
    p.edgeMargin = readReal(json, "edge_margin", d.edgeMargin);
    p.titleSize = readReal(json, "title_size", d.titleSize);
    p.messageSize = readReal(json, "message_size", d.messageSize);
    p.actionSize = readReal(json, "action_size", d.actionSize);
    p.theme = readText(json, "theme", d.theme);
    p.backgroundStyle = readText(json, "background_style", d.backgroundStyle);
    p.backgroundColors = readColors(findJsonMember(json, "background_colors"), "background_colors");
    const Json& variants = readObject(json, "variant_colors");
    // The map already holds the defaults, so it is emptied first; otherwise types the JSON leaves
    // out would keep default colours beside the given ones. Such types take the background colours
    // in resolveGradient.
    p.variantColors.clear();
    if (variants.empty()) {
        p.variantColors = d.variantColors;
    } else {
        for (const auto& [name, colors] : variants.items()) {
            p.variantColors.insert(QString::fromStdString(name),
                                   readColors(&colors, "variant_colors." + name));
        }
    }
    p.blurIntensity = readReal(json, "blur_intensity", d.blurIntensity);
    p.borderRadius = readReal(json, "border_radius", d.borderRadius);
    p.borderWidth = readReal(json, "border_width", d.borderWidth);
    p.shadowIntensity = readReal(json, "shadow_intensity", d.shadowIntensity);
    p.glowIntensity = readReal(json, "glow_intensity", d.glowIntensity);
    p.iconStyle = readText(json, "icon_style", d.iconStyle);
    p.iconSize = readReal(json, "icon_size", d.iconSize);
    p.iconAnimation = readText(json, "icon_animation", d.iconAnimation);
    p.entryAnimation = readText(json, "entry_animation", d.entryAnimation);
    p.exitAnimation = readText(json, "exit_animation", d.exitAnimation);
    p.animationDurationMs = readInt(json, "animation_duration_ms", d.animationDurationMs);
    p.animationCurve = readText(json, "animation_curve", d.animationCurve);
    p.defaultDurationSeconds = readInt(json, "default_duration_seconds", d.defaultDurationSeconds);
    // An absent or empty map stays empty here, unlike the colours, and durationFor then gives the
    // default seconds for each type.
    p.durationByType.clear();
    for (const auto& [name, seconds] : readObject(json, "duration_by_type").items()) {
        if (!seconds.is_number()) {
            throw JsonDecodeError("duration_by_type." + name, "must be a number, found " + kindOf(seconds));
        }
        p.durationByType.insert(QString::fromStdString(name), truncatedInt(seconds.get<double>()));
    }
    // The flags carry their default in the function's name instead of taking it from the seed, so
    // a default changed in the struct has to be changed here too.
    p.stackNotifications = json_api::flagDefaultOn(json, "stack_notifications");
    p.maxStackCount = readInt(json, "max_stack_count", d.maxStackCount);
    p.showIcon = json_api::flagDefaultOn(json, "show_icon");
    p.showTimestamp = json_api::flagDefaultOff(json, "show_timestamp");
    p.pauseOnHover = json_api::flagDefaultOn(json, "pause_on_hover");
    p.swipeToDismiss = json_api::flagDefaultOn(json, "swipe_to_dismiss");
    p.hapticFeedback = json_api::flagDefaultOn(json, "haptic_feedback");
    p.showInQuietHours = json_api::flagDefaultOn(json, "show_in_quiet_hours");
    p.priorityThreshold = readInt(json, "priority_threshold", d.priorityThreshold);
    // An empty list is kept and turns every type off; an absent member or one that is not a list
    // enables them all.
    if (const Json& types = json_api::member(json, "enabled_types"); types.is_array()) {
        p.enabledTypes.clear();
        for (const std::string& type : json_api::textList(types)) {
            p.enabledTypes.append(QString::fromStdString(type));
        }
    } else {
        p.enabledTypes = allTypeNames();
    }
    p.respectSystemTextScale = json_api::flagDefaultOff(json, "respect_system_text_scale");
    p.respectReducedMotion = json_api::flagDefaultOn(json, "respect_reduced_motion");
    p.activeProfileName = readText(json, "active_profile_name", d.activeProfileName);
    for (const auto& [name, profile] : readObject(json, "profiles").items()) {
        if (!profile.is_object()) {
            throw JsonDecodeError("profiles." + name, "must be an object, found " + kindOf(profile));
        }
        try {
            p.profiles.insert(QString::fromStdString(name), NotificationUIProfile::fromJson(profile));
        } catch (const JsonDecodeError& e) {
            // Each level adds its own part of the path: a bad "duration_by_type.error" in a
            // profile called Night is first placed within "preferences" and then, here, within
            // "profiles.Night".
            throw e.within("profiles." + name);
        }
    }
    if (p.profiles.isEmpty()) {
        p.profiles.insert(QStringLiteral("default"), defaultProfile());
    }
    p.updatedAt = readTime(json, "updated_at");
    return p;
}

NotificationUIPreferences NotificationUIPreferences::touch(const Clock& clock) const {
    NotificationUIPreferences next = *this;
    next.updatedAt = utcNow(clock);
    return next;
}

NotificationUIPreferences NotificationUIPreferences::upsertProfile(const QString& name,
                                                                   const Clock& clock) const {
    QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        trimmed = QStringLiteral("profile");
    }
    auto snapshot = std::make_shared<NotificationUIPreferences>(*this);
    // The snapshot drops its profiles, or each save would carry all earlier snapshots inside the
    // new one and the record would grow with every save.
    snapshot->profiles.clear();
    snapshot->activeProfileName = trimmed;
    // Read once, so the profile and the record carry the same stamp.
    const DateTime now = utcNow(clock);
    NotificationUIPreferences next = *this;
    // An existing name has its profile replaced and keeps its place in the map.
    next.profiles.insert(trimmed, NotificationUIProfile{trimmed, std::move(snapshot), now});
    next.activeProfileName = trimmed;
    next.updatedAt = now;
    return next;
}

NotificationUIPreferences NotificationUIPreferences::removeProfile(const QString& name,
                                                                   const Clock& clock) const {
    if (name == QLatin1String("default")) {
        return *this;
    }
    NotificationUIPreferences next = *this;
    next.profiles.remove(name);
    // Tests the active name, not the removed one, so an active name that was already unknown is
    // reset too. Only the name moves to "default"; the settings in use stay as they are.
    if (!next.profiles.contains(next.activeProfileName)) {
        next.activeProfileName = QStringLiteral("default");
    }
    next.updatedAt = utcNow(clock);
    return next;
}

NotificationUIPreferences NotificationUIPreferences::applyProfile(const QString& name,
                                                                  const Clock& clock) const {
    const NotificationUIProfile* profile = profiles.get(name);
    if (profile == nullptr) {
        return *this;
    }
    // The whole snapshot replaces the settings, so its own profiles and active name are
    // overwritten next; a snapshot from upsertProfile has no profiles, and without that step the
    // others would be lost.
    NotificationUIPreferences next = profile->preferences ? *profile->preferences : defaultsSeed();
    next.profiles = profiles;
    next.activeProfileName = name;
    next.updatedAt = utcNow(clock);
    return next;
}

bool NotificationUIPreferences::isEnabledFor(NotificationType type, NotificationPriority priority) const {
    // Clamped at use, as the stored number may be anything an int holds: 9 acts as 3 and still
    // lets critical through. With 2, high (2) and critical (3) pass and normal (1) does not.
    const int threshold = std::clamp(priorityThreshold, 0, 3);
    return enabledTypes.contains(notificationTypeName(type)) && static_cast<int>(priority) >= threshold;
}

int NotificationUIPreferences::durationFor(NotificationType type) const {
    // A value stored for the type wins even when it is 0, so loading at 0 does not take the
    // default.
    return durationByType.value(notificationTypeName(type), defaultDurationSeconds);
}

int NotificationUIPreferences::stackLimit() const {
    // A stored 0 gives 1, and 50 gives 8.
    return std::clamp(maxStackCount, 1, 8);
}

NotificationColors NotificationUIPreferences::resolveGradient(NotificationType type) const {
    // An empty list counts as no colours, since the fields can also be set directly; the last
    // fallback covers an empty background list in the same way.
    if (const NotificationColors* colors = variantColors.get(notificationTypeName(type));
        colors && !colors->isEmpty()) {
        return *colors;
    }
    return backgroundColors.isEmpty() ? defaultBackgroundColors() : backgroundColors;
}

NotificationMotionSettings NotificationUIPreferences::motion() const {
    // Values go by position, and the first three are all texts, so a swapped pair would still
    // compile.
    return {entryAnimation, exitAnimation, iconAnimation, animationDurationMs, animationCurve};
}

std::optional<std::chrono::milliseconds> resolvedNotificationDuration(
    const std::optional<std::chrono::milliseconds>& entryDuration, NotificationType type,
    const NotificationUIPreferences& preferences) {
    if (entryDuration) {
        // An entry's own duration wins even when short: 999 ms returns none and does not fall
        // through to the type's seconds, while 1500 ms is returned as given.
        if (*entryDuration < std::chrono::seconds(1)) {
            return std::nullopt;
        }
        return entryDuration;
    }
    const int seconds = preferences.durationFor(type);
    if (seconds <= 0) {
        return std::nullopt;
    }
    // A stored count of seconds can be huge; a day is longer than any till keeps a card open and
    // keeps the timer's milliseconds in range.
    return std::chrono::seconds(std::min(seconds, 86400));
}

}  // namespace nelvo
