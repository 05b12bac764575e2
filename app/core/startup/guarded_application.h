#pragma once

#include <QApplication>

namespace nelvo {

// The application object. An exception that escapes an event handler would end the process
// inside Qt; here it is logged as FATAL "platform.dispatch_error" and the event counts as handled.
class GuardedApplication final : public QApplication {
    Q_OBJECT

public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace nelvo
