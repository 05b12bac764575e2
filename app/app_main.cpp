#include "app_main.h"

#include "core/startup/error_hooks.h"
#include "core/startup/nelvo_pos_bootstrap.h"
#include "core/startup/start_sequence.h"
#include "platform/platform_services.h"
#include "platform/window_manager.h"

#include <QLabel>

namespace nelvo {

namespace {

QString windowTitleFor(const QString& language) {
    return language == QLatin1String("ar") ? QStringLiteral("نيلفو نقطة البيع") : QStringLiteral("Nelvo POS");
}

}  // namespace

void appMain(const std::vector<std::string>& /*args*/) {
    runGuarded([] {
        installErrorHooks();
        auto& window = PlatformServices::instance().get<WindowManager>(PlatformServiceKind::WindowManager);
        applyMainWindowOptions(window, windowTitleFor(platformStartLanguage(QLocale::system())));
        logAppStart();
        window.setContent(new NelvoPosBootstrap(SplashTexts{}, [] {
            auto* placeholder = new QLabel(QStringLiteral("Nelvo POS"));
            placeholder->setAlignment(Qt::AlignCenter);
            return placeholder;
        }));
    });
}

}  // namespace nelvo
