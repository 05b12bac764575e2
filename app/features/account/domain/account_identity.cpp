/*
 * Derives the texts that identify an account, such as initials, display name, location and chips,
 * from a session or its plain strings. The functions are free of side effects and convert UTF-8
 * standard strings to QString on the way. Both initials functions share firstLetter() and the
 * fallback, and differ in how they treat blanks at the start of the name.
 */
#include "features/account/domain/account_identity.h"

#include <QRegularExpression>

namespace nelvo {

namespace {

const QString& fallbackInitials() {
    static const QString value = QStringLiteral("NP");
    return value;
}

const QRegularExpression& whiteSpaceRun() {
    static const QRegularExpression value(QStringLiteral("\\s+"));
    return value;
}

// The first character of a part, a whole surrogate pair when it starts with one, upper-cased.
QString firstLetter(const QString& part) {
    if (part.isEmpty()) {
        return {};
    }
    // Taking one unit of a surrogate pair would leave half a character. A lone high surrogate at
    // the end of the part has no partner, so one unit is taken.
    const int length = part.at(0).isHighSurrogate() && part.size() > 1 ? 2 : 1;
    return part.left(length).toUpper();
}

}  // namespace

QString resolveInitials(const std::string& name) {
    const QString trimmed = QString::fromStdString(name).trimmed();
    if (trimmed.isEmpty()) {
        return fallbackInitials();
    }
    const QStringList parts = trimmed.split(whiteSpaceRun(), Qt::SkipEmptyParts);
    QString initials;
    // At most two words count: "Ann Marie Lee" gives "AM", and "Ann" gives "A".
    for (qsizetype i = 0; i < parts.size() && i < 2; ++i) {
        initials += firstLetter(parts.at(i));
    }
    return initials.isEmpty() ? fallbackInitials() : initials;
}

QString resolveAccountCenterInitials(const std::string& name) {
    // Empty parts are kept here. An empty name therefore splits into one empty part, adds no
    // letter and ends at the fallback.
    const QStringList parts = QString::fromStdString(name).split(whiteSpaceRun());
    QString initials;
    for (qsizetype i = 0; i < parts.size() && i < 2; ++i) {
        initials += firstLetter(parts.at(i));
    }
    return initials.isEmpty() ? fallbackInitials() : initials;
}

QString accountDisplayName(const std::optional<AppSession>& session, const QString& appTitle) {
    // The session alone decides: a signed-in user with an empty name gives an empty string, not
    // the title.
    return session ? QString::fromStdString(session->user.name) : appTitle;
}

QString locationLabel(const AppSession& session) {
    QStringList parts;
    if (session.store) {
        parts << QString::fromStdString(session.store->name);
    }
    if (session.branch) {
        parts << QString::fromStdString(session.branch->name);
    }
    return parts.join(QStringLiteral(" / "));
}

QStringList accountRoleChipLabels(const std::vector<std::string>& roleCodes) {
    QStringList labels;
    for (std::size_t i = 0; i < roleCodes.size() && i < 3; ++i) {
        // "store_manager" becomes "store manager"; codes after the third are dropped.
        labels << QString::fromStdString(roleCodes[i]).replace(QLatin1Char('_'), QLatin1Char(' '));
    }
    return labels;
}

AccountWorkspaceChips accountWorkspaceChips(const AppSession& session, const QString& storeFallback) {
    AccountWorkspaceChips chips;
    // A store with an empty name is treated like a missing one, so the fallback covers both cases.
    chips.store = session.store && !session.store->name.empty() ? QString::fromStdString(session.store->name)
                                                                : storeFallback;
    if (session.branch && !session.branch->name.empty()) {
        chips.branch = QString::fromStdString(session.branch->name);
    }
    if (session.tenant && !session.tenant->code.empty()) {
        chips.tenantCode = QString::fromStdString(session.tenant->code);
    }
    return chips;
}

}  // namespace nelvo
