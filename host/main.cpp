/*
 * Starts the process, checks the API address and runs the main window until the event loop ends.
 * Platform services are registered with the window before appMain runs, so that content can be
 * attached to it. The exit code is 2 for a refused address, 1 when the native window cannot be
 * created, and otherwise that of the event loop.
 */
#include "app_main.h"
#include "debug_console.h"
#include "entrypoint_arguments.h"
#include "host_window.h"
#include "platform/register_platform_services.h"

#include "core/network/api_base_url.h"
#include "core/startup/guarded_application.h"
#include "core/startup/process_heap_policy.h"

#include <QMessageBox>

#include <cstdio>

int main(int argc, char** argv) {
    nelvo::applyProcessHeapPolicy();
    nelvo::host::openDebugConsole();
    nelvo::host::initializeComApartment();
    const std::vector<std::string> args = nelvo::host::collectEntrypointArguments(argc, argv);

    // Per-user data folders (the secure store among them) are named after these.
    QCoreApplication::setOrganizationName(QStringLiteral("nelvo_pos"));
    QCoreApplication::setApplicationName(QStringLiteral("nelvo_pos"));
    nelvo::GuardedApplication application(argc, argv);
    // Refused before any window opens: a first sign-in would send the password there.
    if (const std::optional<QString> problem = nelvo::apiBaseUrlProblem(nelvo::apiBaseUrl())) {
        std::fprintf(stderr, "nelvo_pos: %s\n", problem->toUtf8().constData());
        // A message box on the offscreen platform would wait for a click nobody can give, so only
        // stderr gets the text there.
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            QMessageBox::critical(nullptr, QStringLiteral("nelvo_pos"), *problem);
        }
        return 2;
    }
    int exitCode = 0;
    {
        // The inner scope destroys the window before the COM apartment is left.
        nelvo::host::HostWindow window;
        if (!window.createScaledWindow(QStringLiteral("nelvo_pos"), QPoint(10, 10), QSize(1280, 720))) {
            return 1;
        }
        // HostWindow turns this off in its constructor; without it, closing the window would not
        // end exec.
        window.setQuitWhenClosed(true);
        nelvo::registerPlatformServices(nelvo::PlatformServices::instance(), &window,
                                        [&window](QWidget* content) { window.attachChildView(content); });
        nelvo::appMain(args);
        // Only queues the showing, which happens once exec turns the event loop.
        window.showAfterFirstFrame();
        exitCode = application.exec();
    }
    nelvo::host::uninitializeComApartment();
    return exitCode;
}
