#include "core/startup/error_hooks.h"

#include "core/logging/nelvo_logger.h"

#include <QtGlobal>

#include <cstdlib>

namespace nelvo {

namespace {

const NelvoLogger& appLogger() {
    static const NelvoLogger logger("App");
    return logger;
}

void handleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const Json data{{"context", context.category ? Json(context.category) : Json(nullptr)}};
    switch (type) {
        case QtDebugMsg:
        case QtInfoMsg:
            return;  // below the kept level
        case QtWarningMsg:
            appLogger().warning("framework.warning", data, message.toStdString());
            return;
        case QtCriticalMsg:
            appLogger().error("framework.error", data, message.toStdString());
            return;
        case QtFatalMsg:
            appLogger().fatal("framework.fatal", data, message.toStdString());
            std::abort();
    }
}

void onTerminate() {
    if (std::exception_ptr current = std::current_exception()) {
        appLogger().fatal("unhandled.zone_error", nullptr, errorText(current));
    } else {
        appLogger().fatal("unhandled.zone_error", nullptr, "terminate called without an exception");
    }
    std::abort();
}

}  // namespace

void installErrorHooks() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    qInstallMessageHandler(handleQtMessage);
    std::set_terminate(onTerminate);
}

void reportPlatformDispatchError(std::exception_ptr error) {
    appLogger().fatal("platform.dispatch_error", nullptr, errorText(error));
}

bool deliverGuarded(const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (...) {
        reportPlatformDispatchError(std::current_exception());
        return true;
    }
}

void runGuarded(const std::function<void()>& body) {
    try {
        body();
    } catch (...) {
        appLogger().fatal("unhandled.zone_error", nullptr, errorText(std::current_exception()));
    }
}

}  // namespace nelvo
