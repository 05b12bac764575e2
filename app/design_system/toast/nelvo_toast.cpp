/*
 * Words success and error toasts with a title in the context's language; the sink is looked up
 * first, so without one no title is resolved.
 */
#include "design_system/toast/nelvo_toast.h"

#include "design_system/texts/design_system_texts.h"
#include "design_system/toast/toast_sink.h"

namespace nelvo {

void NelvoToast::success(const QObject* context, const QString& message) {
    // Looked up for each toast, so a replaced sink takes effect immediately.
    if (ToastSink* sink = ToastSink::installed()) {
        sink->showSuccess(DesignSystemTexts::forContext(context).notificationsTypeSuccess, message);
    }
}

void NelvoToast::error(const QObject* context, const QString& message) {
    if (ToastSink* sink = ToastSink::installed()) {
        sink->showError(DesignSystemTexts::forContext(context).notificationsTypeError, message);
    }
}

}  // namespace nelvo
