#pragma once

#include <QString>

#include <memory>

namespace nelvo {

// Where toasts go. The design system only words them; the application installs the one sink that
// shows them (its notification queue) at start. While none is installed a toast shows nothing.
class ToastSink {
public:
    virtual ~ToastSink() = default;
    virtual void showSuccess(const QString& title, const QString& message) = 0;
    virtual void showError(const QString& title, const QString& message) = 0;

    // Replaces the process-wide sink (null removes it). Called on the UI thread.
    static void install(std::shared_ptr<ToastSink> sink);
    static ToastSink* installed();
};

}  // namespace nelvo
