#include "design_system/toast/toast_sink.h"
#include "features/notifications/presentation/notification_toast_sink.h"
#include "platform/platform_services.h"
#include "platform/register_platform_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

// One QApplication for the whole test run, drawn offscreen unless the caller chose a platform.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    // The services the host registers before the module starts, as the application has them.
    QWidget hostWindow;
    nelvo::registerPlatformServices(nelvo::PlatformServices::instance(), &hostWindow, [](QWidget*) {});
    // Toasts reach the notification queue a test attaches, as they do in the application.
    nelvo::ToastSink::install(std::make_shared<nelvo::NotificationToastSink>());
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    nelvo::ToastSink::install(nullptr);
    nelvo::PlatformServices::instance().clear();
    return result;
}
