/*
 * Turns the identifiers kept in the notification settings into display text from the given
 * catalogue. Strings are compared exactly, case included, so the identifiers here must stay equal
 * to those that the drop-downs and the palette table supply. Input that matches nothing is no
 * error: the animation, background and palette lookups hand the string back as it came, while the
 * type and theme lookups fall back to a fixed text.
 */
#include "features/notifications/presentation/widgets/studio_labels.h"

#include "l10n/app_localizations.h"

namespace nelvo {

QString notificationTypeLabel(const AppLocalizations& texts, NotificationType type) {
    // The switch has no default, so a compiler that checks enum switches can point out an
    // enumerator added later.
    switch (type) {
        case NotificationType::success:
            return texts.notificationsTypeSuccess();
        case NotificationType::error:
            return texts.notificationsTypeError();
        case NotificationType::warning:
            return texts.notificationsTypeWarning();
        case NotificationType::info:
            return texts.notificationsTypeInfo();
        case NotificationType::loading:
            return texts.notificationsTypeLoading();
        case NotificationType::custom:
            // Leaves the switch for the shared return below, which also serves a value outside the
            // enumerators.
            break;
    }
    return texts.notificationsTypeCustom();
}

QString notificationAnimationOptionLabel(const AppLocalizations& texts, const QString& option) {
    if (option == QLatin1String("slide")) {
        return texts.notificationsAnimationSlide();
    }
    if (option == QLatin1String("fade")) {
        return texts.notificationsAnimationFade();
    }
    if (option == QLatin1String("scale")) {
        return texts.notificationsAnimationScale();
    }
    if (option == QLatin1String("bounce")) {
        return texts.notificationsAnimationBounce();
    }
    if (option == QLatin1String("rotate")) {
        return texts.notificationsAnimationRotate();
    }
    if (option == QLatin1String("ease")) {
        return texts.notificationsAnimationEase();
    }
    if (option == QLatin1String("elastic")) {
        return texts.notificationsAnimationElastic();
    }
    if (option == QLatin1String("linear")) {
        return texts.notificationsAnimationLinear();
    }
    if (option == QLatin1String("none")) {
        return texts.notificationsNone();
    }
    // An unlisted option stays visible as stored: "flip" yields "flip", and "Slide" yields "Slide"
    // because of its capital.
    return option;
}

QString notificationBackgroundStyleLabel(const AppLocalizations& texts, const QString& style) {
    if (style == QLatin1String("solid")) {
        return texts.notificationsBackgroundStyleSolid();
    }
    if (style == QLatin1String("gradient")) {
        return texts.notificationsBackgroundStyleGradient();
    }
    if (style == QLatin1String("blur")) {
        return texts.notificationsBackgroundStyleBlur();
    }
    if (style == QLatin1String("material")) {
        return texts.notificationsBackgroundStyleMaterial();
    }
    if (style == QLatin1String("outline")) {
        return texts.notificationsBackgroundStyleOutline();
    }
    if (style == QLatin1String("transparent")) {
        return texts.notificationsBackgroundStyleTransparent();
    }
    return style;
}

QString notificationThemeLabel(const AppLocalizations& texts, const QString& theme) {
    if (theme == QLatin1String("light")) {
        return texts.lightTheme();
    }
    if (theme == QLatin1String("dark")) {
        return texts.darkTheme();
    }
    // "system" has no test of its own; it, an empty string and an unknown theme all end here.
    return texts.systemTheme();
}

// Palette names are capitalised, unlike the other identifiers: "Ocean" is translated, "ocean"
// comes back unchanged.
QString notificationPaletteLabel(const AppLocalizations& texts, const QString& palette) {
    if (palette == QLatin1String("Forest")) {
        return texts.notificationsPaletteForest();
    }
    if (palette == QLatin1String("Ruby")) {
        return texts.notificationsPaletteRuby();
    }
    if (palette == QLatin1String("Sunset")) {
        return texts.notificationsPaletteSunset();
    }
    if (palette == QLatin1String("Ocean")) {
        return texts.notificationsPaletteOcean();
    }
    if (palette == QLatin1String("Slate")) {
        return texts.notificationsPaletteSlate();
    }
    if (palette == QLatin1String("Teal")) {
        return texts.notificationsPaletteTeal();
    }
    return palette;
}

QString notificationProfileDisplayName(const AppLocalizations& texts, const QString& name) {
    // Only the exact text "default" is replaced; a profile named "Default" keeps its own name in
    // every language.
    return name == QLatin1String("default") ? texts.commonDefault() : name;
}

}  // namespace nelvo
