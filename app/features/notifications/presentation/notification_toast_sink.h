#pragma once

#include "design_system/toast/toast_sink.h"

namespace nelvo {

// Shows the design system's toasts through NotificationService: a success at normal priority, an
// error at high priority, each with the default display time and no action.
class NotificationToastSink final : public ToastSink {
public:
    void showSuccess(const QString& title, const QString& message) override;
    void showError(const QString& title, const QString& message) override;
};

}  // namespace nelvo
