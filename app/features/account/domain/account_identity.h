#pragma once

#include "core/session/app_session.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The account menu's initials: the name trimmed, split at runs of white space, the first letter of
// each of the first two words, upper-cased. No name gives "NP".
QString resolveInitials(const std::string& name);

// The account centre's initials: the same, except that the name is split without trimming first,
// so a leading blank makes an empty first part that counts as one of the two and contributes
// nothing (" Ann Marie" gives "A"). An empty result gives "NP".
QString resolveAccountCenterInitials(const std::string& name);

// The user's name with a session; `appTitle` only while nobody is signed in.
QString accountDisplayName(const std::optional<AppSession>& session, const QString& appTitle);

// The store's and the branch's names, each only when the session has it, joined by " / ".
QString locationLabel(const AppSession& session);

// The first three role codes, each with "_" shown as a blank.
QStringList accountRoleChipLabels(const std::vector<std::string>& roleCodes);

// The store chip, the optional branch chip and the optional tenant-code chip of the account centre.
struct AccountWorkspaceChips {
    QString store;
    std::optional<QString> branch;
    std::optional<QString> tenantCode;
    bool operator==(const AccountWorkspaceChips&) const = default;
};
// `storeFallback` stands in for a session without a store.
AccountWorkspaceChips accountWorkspaceChips(const AppSession& session, const QString& storeFallback);

}  // namespace nelvo
