#pragma once

#include "design_system/icons/nelvo_icons.h"
#include "features/notifications/domain/notification_ui_preferences.h"

#include <QRgb>

namespace nelvo {

// The colours and icon of one card, worked out from the preferences and the type each time the
// card is drawn, so an appearance change applies to cards on screen at once.
struct NotificationVisuals {
    bool dark = false;
    NotificationColors gradient;
    QRgb surface = 0;
    QRgb titleColor = 0;
    QRgb messageColor = 0;
    QRgb badge = 0;
    QRgb border = 0;
    QRgb glow = 0;
    QRgb progressTrack = 0;
    QRgb actionBackground = 0;
    QRgb actionForeground = 0;
    NelvoIconName icon = NelvoIconName::info;

    // `appDark`: the brightness of the application's colour scheme, used unless the preferences
    // fix "light" or "dark".
    static NotificationVisuals resolve(const NotificationUIPreferences& preferences, NotificationType type,
                                       bool appDark);
    static NelvoIconName iconFor(NotificationType type, const QString& iconStyle);
};

// The colour with its alpha replaced (not multiplied).
QRgb notificationColorAt(QRgb color, double opacity);

}  // namespace nelvo
