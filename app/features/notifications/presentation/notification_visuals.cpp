/*
 * Turns the preferences, a notification type and the application's brightness into the colours and
 * icon of a card. The first gradient colour drives the surface, badge, border and glow, while
 * brightness decides the veil over the surface, the text colour and the strength of the white
 * overlays. Nothing is stored between calls, so equal inputs give equal results.
 */
#include "features/notifications/presentation/notification_visuals.h"

#include <algorithm>
#include <cmath>

namespace nelvo {

// Opacity is clamped to 0..1 and rounded to a byte: 0.88 becomes alpha 224.
QRgb notificationColorAt(QRgb color, double opacity) {
    const int alpha = static_cast<int>(std::lround(std::clamp(opacity, 0.0, 1.0) * 255));
    return qRgba(qRed(color), qGreen(color), qBlue(color), alpha);
}

namespace {

// `veil` at its own alpha laid over an opaque reading of `base`.
QRgb blend(QRgb base, QRgb veil) {
    // With the dark veil of alpha 46, a channel of 200 becomes 164; with the light veil of alpha
    // 71 it becomes 215. The result keeps the alpha of base.
    const double a = qAlpha(veil) / 255.0;
    auto mix = [a](int under, int over) { return static_cast<int>(std::lround(under * (1 - a) + over * a)); };
    return qRgba(mix(qRed(base), qRed(veil)), mix(qGreen(base), qGreen(veil)), mix(qBlue(base), qBlue(veil)),
                 qAlpha(base));
}

}  // namespace

NelvoIconName NotificationVisuals::iconFor(NotificationType type, const QString& iconStyle) {
    const bool outlined = iconStyle == QLatin1String("outlined");
    switch (type) {
        case NotificationType::success:
            return outlined ? NelvoIconName::check : NelvoIconName::checkCircle;
        case NotificationType::error:
            return outlined ? NelvoIconName::close : NelvoIconName::error;
        case NotificationType::warning:
            return NelvoIconName::warning;
        case NotificationType::info:
            return outlined ? NelvoIconName::circle : NelvoIconName::info;
        case NotificationType::loading:
            return outlined ? NelvoIconName::sync : NelvoIconName::refresh;
        case NotificationType::custom:
            // Leaves the switch for the fallback icon below, which also serves a value outside the
            // enumeration.
            break;
    }
    return outlined ? NelvoIconName::inbox : NelvoIconName::sparkle;
}

NotificationVisuals NotificationVisuals::resolve(const NotificationUIPreferences& preferences,
                                                 NotificationType type, bool appDark) {
    NotificationVisuals v;
    // Any theme other than "dark" or "light" follows the application.
    v.dark = preferences.theme == QLatin1String("dark")    ? true
             : preferences.theme == QLatin1String("light") ? false
                                                           : appDark;
    v.gradient = preferences.resolveGradient(type);
    // The gradient needs at least one colour here.
    const QRgb first = v.gradient.first();
    v.surface = blend(first, v.dark ? qRgba(0, 0, 0, 46) : qRgba(255, 255, 255, 71));
    v.titleColor = v.dark ? qRgb(255, 255, 255) : 0xFF0F172A;
    v.messageColor = notificationColorAt(v.titleColor, 0.88);
    v.badge = notificationColorAt(first, 0.36);
    v.border = notificationColorAt(first, 0.75);
    v.glow = first;
    v.progressTrack = notificationColorAt(qRgb(255, 255, 255), v.dark ? 0.18 : 0.28);
    v.actionBackground = notificationColorAt(qRgb(255, 255, 255), v.dark ? 0.14 : 0.28);
    v.actionForeground = v.titleColor;
    v.icon = iconFor(type, preferences.iconStyle);
    return v;
}

}  // namespace nelvo
