/*
 * Loads the embedded font files into Qt on the first call, then links the theme's family names to
 * the family the Arabic files declare. The outcome is kept for the life of the program and handed
 * to each caller by reference.
 */
#include "design_system/fonts/nelvo_fonts.h"

#include "core/logging/nelvo_logger.h"
#include "design_system/theme/nelvo_theme.h"

#include <QFont>
#include <QFontDatabase>

namespace nelvo {

QStringList nelvoFontAssetPaths() {
    return {
        QStringLiteral(":/assets/fonts/Inter-Regular.otf"),
        QStringLiteral(":/assets/fonts/Inter-Medium.otf"),
        QStringLiteral(":/assets/fonts/Inter-SemiBold.otf"),
        QStringLiteral(":/assets/fonts/Inter-Bold.otf"),
        QStringLiteral(":/assets/fonts/IBMPlexSansArabic-Regular.ttf"),
        QStringLiteral(":/assets/fonts/IBMPlexSansArabic-Medium.ttf"),
        QStringLiteral(":/assets/fonts/IBMPlexSansArabic-SemiBold.ttf"),
        QStringLiteral(":/assets/fonts/IBMPlexSansArabic-Bold.ttf"),
    };
}

const NelvoFontRegistration& registerNelvoFonts() {
    // The static's initialiser does the work, so it runs once even if several threads call. Qt's
    // font database needs the application object to exist by then.
    static const NelvoFontRegistration registration = [] {
        static const NelvoLogger logger("NelvoFonts");
        NelvoFontRegistration result;
        for (const QString& path : nelvoFontAssetPaths()) {
            const int id = QFontDatabase::addApplicationFont(path);
            // A file that fails is recorded and logged, and the others still load.
            if (id < 0) {
                result.failed << path;
                logger.warning("font_load_failed", Json{{"asset", path.toStdString()}});
                continue;
            }
            for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
                // Several weights can declare the same family, which is listed once.
                if (!result.families.contains(family)) {
                    result.families << family;
                }
            }
        }
        QFont::insertSubstitution(QString::fromLatin1(kArabicFontFamily),
                                  QString::fromLatin1(kArabicFontFileFamily));
        // Inter stays the first choice; the substitute serves letters it lacks.
        QFont::insertSubstitution(QString::fromLatin1(kLatinFontFamily),
                                  QString::fromLatin1(kArabicFontFileFamily));
        return result;
    }();
    return registration;
}

}  // namespace nelvo
