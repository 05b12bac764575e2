#include "core/session/user_preference_key.h"

namespace nelvo {

QString userPreferenceKey(const AppSession* session) {
    QString tenant = QStringLiteral("local");
    QString user = QStringLiteral("anonymous");
    if (session) {
        if (session->tenant && !session->tenant->code.empty()) {
            tenant = QString::fromStdString(session->tenant->code);
        }
        if (!session->user.id.empty()) {
            user = QString::fromStdString(session->user.id);
        }
    }
    return tenant + QLatin1Char('.') + user;
}

QString userPreferenceKey(const std::optional<AppSession>& session) {
    return userPreferenceKey(session ? &*session : nullptr);
}

}  // namespace nelvo
