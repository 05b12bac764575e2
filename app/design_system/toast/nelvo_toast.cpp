#include "design_system/toast/nelvo_toast.h"

#include "design_system/texts/design_system_texts.h"
#include "features/notifications/presentation/notification_service.h"

namespace nelvo {

void NelvoToast::success(const QObject* context, const QString& message) {
    NotificationService::showSuccess(DesignSystemTexts::forContext(context).notificationsTypeSuccess,
                                     message);
}

void NelvoToast::error(const QObject* context, const QString& message) {
    NotificationService::showError(DesignSystemTexts::forContext(context).notificationsTypeError, message);
}

}  // namespace nelvo
