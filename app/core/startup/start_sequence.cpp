#include "core/startup/start_sequence.h"

#include "build_config.h"
#include "core/logging/nelvo_logger.h"

namespace nelvo {

QString platformStartLanguage(const QLocale& platformLocale) {
    QString code = platformLocale.name().section(QLatin1Char('_'), 0, 0).toLower();
    // Codes QLocale may still report in their retired forms.
    if (code == QLatin1String("iw")) {
        code = QStringLiteral("he");
    } else if (code == QLatin1String("in")) {
        code = QStringLiteral("id");
    } else if (code == QLatin1String("ji")) {
        code = QStringLiteral("yi");
    }
    for (const char* supported : {"ar", "en", "fr", "ny", "pt"}) {
        if (code == QLatin1String(supported)) {
            return code;
        }
    }
    return QStringLiteral("en");
}

void applyMainWindowOptions(WindowManager& window, const QString& title) {
    window.setMinimumSize(kMainWindowSize);
    window.setSize(kMainWindowSize);
    window.center();
    window.setTitle(title);
    window.show();
    window.focus();
}

void logAppStart() {
#ifdef NDEBUG
    constexpr bool kDebug = false;
#else
    constexpr bool kDebug = true;
#endif
    NelvoLogger("App").info(
        "app.start",
        Json{
            {"debug", kDebug}, {"profile", false}, {"release", !kDebug}, {"platform", build::kPlatformName}});
}

}  // namespace nelvo
