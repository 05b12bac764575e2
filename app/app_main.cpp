#include "app_main.h"

#include "core/startup/error_hooks.h"
#include "core/startup/nelvo_pos_bootstrap.h"
#include "core/startup/start_sequence.h"
#include "core/startup/startup_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_resolution.h"
#include "platform/platform_services.h"
#include "platform/window_manager.h"

#include "core/root/nelvo_pos_app.h"

namespace nelvo {

namespace {}  // namespace

void appMain(const std::vector<std::string>& /*args*/) {
    runGuarded([] {
        installErrorHooks();
        auto& window = PlatformServices::instance().get<WindowManager>(PlatformServiceKind::WindowManager);
        const auto platformTexts = platformAppLocalizations();
        applyMainWindowOptions(window, platformTexts->appTitle());
        logAppStart();
        // Until the session controller is wired in, the root application starts signed out.
        window.setContent(new NelvoPosBootstrap(splashTextsFrom(*platformTexts), [] {
            return new NelvoPosApp([] { return std::optional<AppSession>(); });
        }));
    });
}

}  // namespace nelvo
