#pragma once

#include "features/notifications/domain/notification_type.h"

#include <QString>

namespace nelvo {

class AppLocalizations;

QString notificationTypeLabel(const AppLocalizations& texts, NotificationType type);
// "slide", "fade", "scale", "bounce", "rotate", "ease", "elastic", "linear", "none".
QString notificationAnimationOptionLabel(const AppLocalizations& texts, const QString& option);
QString notificationBackgroundStyleLabel(const AppLocalizations& texts, const QString& style);
QString notificationThemeLabel(const AppLocalizations& texts, const QString& theme);
QString notificationPaletteLabel(const AppLocalizations& texts, const QString& palette);
// "default" reads as the catalogue's "Default"; other names as they are.
QString notificationProfileDisplayName(const AppLocalizations& texts, const QString& name);

}  // namespace nelvo
