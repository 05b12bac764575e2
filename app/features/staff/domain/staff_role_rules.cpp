/*
 * Turns staff records into what the role, permission and activity screens show or send: filtered
 * lists, chip texts, request payloads and day labels. Apart from StaffCodeSelection, which holds
 * the editor's chosen codes, these are free functions that keep no state and return new values.
 * Record texts are UTF-8 std::string and become QString wherever they are trimmed, lower-cased or
 * ordered. Both searches clean the query through needleOf and lower-case the searched text the
 * same way. Code lists bound for a payload, an impact or an override pass through staffSortedCodes
 * last, so the order of ticking doesn't show in them.
 */
#include "features/staff/domain/staff_role_rules.h"

#include "features/staff/domain/staff_display_rules.h"

#include <algorithm>
#include <set>

namespace nelvo::staff {
namespace {

// An absent text becomes a null QString, which Qt compares equal to an empty one;
// staffRoleBasicsDiffer relies on that to treat a missing description and a blank field as the
// same.
QString text(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

QString needleOf(const QString& search) {
    return search.trimmed().toLower();
}

// The needle must already be trimmed and lower-cased by needleOf. The three texts are searched as
// one string, so a needle may span a joint: label "Void sale" with code "sales.void" is found by
// "sale sales".
bool permissionMatches(const StaffPermission& permission, const QString& needle) {
    if (needle.isEmpty()) {
        return true;
    }
    const QString haystack = (QString::fromStdString(permission.label) + u' ' +
                              QString::fromStdString(permission.code) + u' ' + text(permission.description))
                                 .toLower();
    return haystack.contains(needle);
}

Json codeList(const std::vector<std::string>& codes) {
    // Starting from an explicit array keeps an empty selection an empty list in the payload.
    Json list = Json::array();
    for (const std::string& code : codes) {
        list.push_back(code);
    }
    return list;
}

}  // namespace

std::vector<std::string> staffSortedCodes(std::vector<std::string> codes) {
    // std::string compares UTF-8 bytes, which orders characters beyond U+FFFF apart from UTF-16.
    std::stable_sort(codes.begin(), codes.end(), [](const std::string& a, const std::string& b) {
        // U+FF5E sorts before U+1F600 by UTF-8 bytes (EF before F0), but after it here, because
        // the latter starts with the surrogate D83D, which is below FF5E.
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseSensitive) < 0;
    });
    return codes;
}

std::vector<StaffRole> staffFilteredRoles(const std::vector<StaffRole>& roles, StaffRoleScope scope,
                                          const QString& search) {
    const QString needle = needleOf(search);
    std::vector<StaffRole> kept;
    for (const StaffRole& role : roles) {
        // Scope `all` meets neither condition, so both system and custom roles go on to the
        // search.
        if ((scope == StaffRoleScope::custom && role.isSystem) ||
            (scope == StaffRoleScope::system && !role.isSystem)) {
            continue;
        }
        if (!needle.isEmpty()) {
            const QString haystack = (QString::fromStdString(role.displayName) + u' ' +
                                      QString::fromStdString(role.code) + u' ' + text(role.description))
                                         .toLower();
            if (!haystack.contains(needle)) {
                continue;
            }
        }
        kept.push_back(role);
    }
    return kept;
}

std::int64_t staffCatalogueSize(const std::vector<StaffPermissionGroup>& catalogue) {
    std::int64_t size = 0;
    for (const StaffPermissionGroup& group : catalogue) {
        // Sizes are added group by group, so a permission listed in two groups counts twice.
        size += std::int64_t(group.permissions.size());
    }
    return size;
}

QString staffRoleChipLabel(const std::string& code) {
    const QString whole = QString::fromStdString(code);
    // "sales.refund.create" gives "create"; a code without a dot is used whole.
    const qsizetype dot = whole.lastIndexOf(u'.');
    return humanizeStaffCode(dot < 0 ? whole : whole.mid(dot + 1));
}

QString staffImpactLabel(const std::string& code) {
    QStringList parts = QString::fromStdString(code).split(u'.');
    // split() returns at least one part even for an empty code, so there is always a first one to
    // remove. "sales.refund.create" leaves "refund.create".
    parts.removeFirst();
    return humanizeStaffCode(parts.join(u'.'));
}

std::vector<StaffPermissionGroup> staffVisibleGroups(const std::vector<StaffPermissionGroup>& catalogue,
                                                     const QString& search,
                                                     const std::optional<std::string>& category) {
    const QString needle = needleOf(search);
    std::vector<StaffPermissionGroup> visible;
    for (const StaffPermissionGroup& group : catalogue) {
        if (category && group.category != *category) {
            continue;
        }
        // A fresh group takes only the category and then the matching permissions, which leaves
        // the caller's catalogue whole for the next search.
        StaffPermissionGroup kept{group.category, {}};
        for (const StaffPermission& permission : group.permissions) {
            if (permissionMatches(permission, needle)) {
                kept.permissions.push_back(permission);
            }
        }
        if (!kept.permissions.empty()) {
            visible.push_back(std::move(kept));
        }
    }
    return visible;
}

// Repeats stay: a category carried by two groups is returned twice.
std::vector<std::string> staffSortedCategories(const std::vector<StaffPermissionGroup>& catalogue) {
    std::vector<std::string> categories;
    for (const StaffPermissionGroup& group : catalogue) {
        categories.push_back(group.category);
    }
    return staffSortedCodes(std::move(categories));
}

std::map<std::string, int> staffPermissionUsage(const std::vector<StaffRole>& roles) {
    std::map<std::string, int> usage;
    for (const StaffRole& role : roles) {
        for (const std::string& code : role.permissions) {
            // operator[] starts a new code at 0 before the increment. Codes that no role lists get
            // no entry, so a reader has to take a missing key as zero.
            ++usage[code];
        }
    }
    return usage;
}

StaffCodeSelection::StaffCodeSelection(const std::vector<std::string>& codes) {
    replace(codes);
}

bool StaffCodeSelection::contains(const std::string& code) const {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

// Keeps codes_ free of repeats. The constructor, tick and replace all insert through here, and
// staffRoleImpact counts on it when it fills `added` without a check for repeats.
void StaffCodeSelection::add(const std::string& code) {
    if (!contains(code)) {
        codes_.push_back(code);
    }
}

void StaffCodeSelection::remove(const std::string& code) {
    codes_.erase(std::remove(codes_.begin(), codes_.end(), code), codes_.end());
}

// With C already chosen, ticking A that depends on B and C gives the order C, A, B. Removing A
// later leaves B and C chosen, since remove takes out just the one code.
void StaffCodeSelection::tick(const StaffPermission& permission) {
    add(permission.code);
    for (const std::string& dependency : permission.dependencies) {
        add(dependency);
    }
}

// The argument must not be this selection's own codes(), because the list is cleared before the
// argument is read.
void StaffCodeSelection::replace(const std::vector<std::string>& codes) {
    codes_.clear();
    for (const std::string& code : codes) {
        add(code);
    }
}

// Repeats don't count either: {a, b} matches the list b, a, a.
bool StaffCodeSelection::sameSetAs(const std::vector<std::string>& codes) const {
    return std::set<std::string>(codes_.begin(), codes_.end()) ==
           std::set<std::string>(codes.begin(), codes.end());
}

// With a, b, b before and b, c after, `added` is c and `removed` is a. The extra search in
// `removed` is there because `before` is a plain list that may repeat a code.
StaffRoleImpact staffRoleImpact(const std::vector<std::string>& before, const StaffCodeSelection& after) {
    StaffRoleImpact impact;
    for (const std::string& code : after.codes()) {
        if (std::find(before.begin(), before.end(), code) == before.end()) {
            impact.added.push_back(code);
        }
    }
    for (const std::string& code : before) {
        if (!after.contains(code) &&
            std::find(impact.removed.begin(), impact.removed.end(), code) == impact.removed.end()) {
            impact.removed.push_back(code);
        }
    }
    impact.added = staffSortedCodes(std::move(impact.added));
    impact.removed = staffSortedCodes(std::move(impact.removed));
    return impact;
}

Json staffRolePayload(const StaffRoleBasics& basics, const StaffCodeSelection& selection, bool withCode) {
    Json payload = Json::object();
    payload["name"] = basics.name.trimmed().toStdString();
    payload["display_name"] = basics.displayName.trimmed().toStdString();
    payload["description"] = basics.description.trimmed().toStdString();
    payload["color"] = basics.colour.trimmed().toStdString();
    payload["priority"] = basics.priority;
    payload["is_active"] = basics.isActive;
    payload["permission_codes"] = codeList(staffSortedCodes(selection.codes()));
    if (withCode) {
        payload["code"] = basics.code.trimmed().toStdString();
    }
    return payload;
}

// Only the typed side is trimmed, so a stored text with outer spaces counts as different even when
// the field was left alone. The name and code are not compared.
bool staffRoleBasicsDiffer(const StaffRoleBasics& basics, const StaffRole& role) {
    return basics.displayName.trimmed() != QString::fromStdString(role.displayName) ||
           basics.description.trimmed() != text(role.description) ||
           basics.colour.trimmed() != text(role.color) || basics.priority != role.priority ||
           basics.isActive != role.isActive;
}

// Roles cashier, manager, cashier with manager deleted and lead as replacement give cashier, lead.
// The codes that stay keep the order of the member's badges.
std::vector<std::string> staffReassignedRoleCodes(const StaffMember& member, const std::string& deleted,
                                                  const std::string& replacement) {
    std::vector<std::string> codes;
    for (const StaffRoleBadge& badge : member.roles) {
        if (badge.code != deleted && std::find(codes.begin(), codes.end(), badge.code) == codes.end()) {
            codes.push_back(badge.code);
        }
    }
    if (std::find(codes.begin(), codes.end(), replacement) == codes.end()) {
        codes.push_back(replacement);
    }
    return codes;
}

StaffOverrideLists staffOverrideLists(const std::map<std::string, StaffOverrideChoice>& choices) {
    StaffOverrideLists lists;
    // A choice of `inherit` goes into neither list, and as map keys are unique no code can land in
    // both. The map runs in byte order, so the lists still need sorting afterwards.
    for (const auto& [code, choice] : choices) {
        if (choice == StaffOverrideChoice::allow) {
            lists.allow.push_back(code);
        } else if (choice == StaffOverrideChoice::deny) {
            lists.deny.push_back(code);
        }
    }
    lists.allow = staffSortedCodes(std::move(lists.allow));
    lists.deny = staffSortedCodes(std::move(lists.deny));
    return lists;
}

StaffActivityDay staffActivityDay(const std::optional<DateTime>& at, const QDateTime& now) {
    if (!at) {
        return {};
    }
    // Both moments are turned into local time before their dates are taken. An entry from 23:50
    // seen at 00:10 is therefore "yesterday" after only twenty minutes, and one dated after today
    // falls through to the written date.
    const QDate day = QDateTime::fromMSecsSinceEpoch(at->millisecondsSinceEpoch()).toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    if (day == today) {
        return {StaffActivityDayKind::today, {}};
    }
    // By calendar date: the day before a clock change is not 86,400 seconds long.
    if (day == today.addDays(-1)) {
        return {StaffActivityDayKind::yesterday, {}};
    }
    return {StaffActivityDayKind::date, QStringLiteral("%1-%2-%3")
                                            .arg(day.year())
                                            .arg(day.month(), 2, 10, QLatin1Char('0'))
                                            .arg(day.day(), 2, 10, QLatin1Char('0'))};
}

QString staffActivityTime(const std::optional<DateTime>& at) {
    if (!at) {
        return {};
    }
    const QTime time = QDateTime::fromMSecsSinceEpoch(at->millisecondsSinceEpoch()).toLocalTime().time();
    return QStringLiteral("%1:%2")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

}  // namespace nelvo::staff
