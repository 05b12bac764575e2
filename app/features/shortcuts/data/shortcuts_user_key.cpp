/*
 * Starts from the two fallback parts and replaces each one on its own, so a session with an empty
 * tenant code and user id "42" gives "local.42".
 */
#include "features/shortcuts/data/shortcuts_user_key.h"

namespace nelvo {

QString shortcutsUserKey(const std::optional<AppSession>& session) {
    QString tenant = QStringLiteral("local");
    QString user = QStringLiteral("anonymous");
    if (session) {
        // The tenant is optional within a session, so it is tested before its code is read.
        if (session->tenant && !session->tenant->code.empty()) {
            tenant = QString::fromStdString(session->tenant->code);
        }
        if (!session->user.id.empty()) {
            user = QString::fromStdString(session->user.id);
        }
    }
    return tenant + QLatin1Char('.') + user;
}

}  // namespace nelvo
