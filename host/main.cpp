#include "app_main.h"
#include "debug_console.h"
#include "entrypoint_arguments.h"
#include "host_window.h"
#include "platform/register_platform_services.h"

#include "core/startup/guarded_application.h"

int main(int argc, char** argv) {
    nelvo::host::openDebugConsole();
    nelvo::host::initializeComApartment();
    const std::vector<std::string> args = nelvo::host::collectEntrypointArguments(argc, argv);

    nelvo::GuardedApplication application(argc, argv);
    int exitCode = 0;
    {
        nelvo::host::HostWindow window;
        if (!window.createScaledWindow(QStringLiteral("nelvo_pos"), QPoint(10, 10), QSize(1280, 720))) {
            return 1;
        }
        window.setQuitWhenClosed(true);
        nelvo::registerPlatformServices(nelvo::PlatformServices::instance(), &window,
                                        [&window](QWidget* content) { window.attachChildView(content); });
        nelvo::appMain(args);
        window.showAfterFirstFrame();
        exitCode = application.exec();
    }
    nelvo::host::uninitializeComApartment();
    return exitCode;
}
