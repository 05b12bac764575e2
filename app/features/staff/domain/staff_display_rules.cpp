/*
 * Derives what the staff screens show from codes, names, colours and records: labels, initials,
 * status and event kinds, and the permissions a choice of roles grants. The functions keep no
 * changing state, so they can be called in any order. The rule chains return at the first match,
 * which makes the order of their tests part of the result. For grants, staffGrantedCodes builds a
 * list of codes that can be passed to staffGrantedGroups to be laid over the catalogue.
 */
#include "features/staff/domain/staff_display_rules.h"

#include <QRegularExpression>

#include <algorithm>
#include <unordered_set>

namespace nelvo::staff {
namespace {

// Blank text gives an empty list, so callers must test for that before they use front() or back().
QStringList words(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.trimmed().split(blanks, Qt::SkipEmptyParts);
}

// The first character as the reader sees it: a surrogate pair stays whole.
QString firstCharacter(const QString& word) {
    // QString counts UTF-16 units, and an emoji takes two of them; cutting after one would leave
    // half a character. An empty word gives an empty string.
    if (word.size() >= 2 && word.at(0).isHighSurrogate() && word.at(1).isLowSurrogate()) {
        return word.left(2);
    }
    return word.left(1);
}

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

QString humanizeStaffCode(const QString& code) {
    QString spaced = code;
    spaced.replace(u'.', u' ').replace(u'_', u' ').replace(u'-', u' ');
    const QStringList parts = words(spaced);
    // Runs of separators leave no empty words, so "staff..role_view" becomes "Staff Role View".
    if (parts.isEmpty()) {
        return code;
    }
    QStringList shown;
    for (const QString& word : parts) {
        const QString first = firstCharacter(word);
        // The rest starts after one or two units, whichever the first character took, and keeps
        // its case: "viewPOS" becomes "ViewPOS".
        shown.push_back(first.toUpper() + word.mid(first.size()));
    }
    return shown.join(u' ');
}

QString staffMemberInitials(const QString& name) {
    const QStringList parts = words(name);
    if (parts.isEmpty()) {
        return QStringLiteral("?");
    }
    // A single word is both front and back, so without this case "Omar" would give "OO" instead of
    // "O".
    if (parts.size() == 1) {
        return firstCharacter(parts.front()).toUpper();
    }
    return (firstCharacter(parts.front()) + firstCharacter(parts.back())).toUpper();
}

std::uint32_t parseStaffHexColor(const std::optional<std::string>& text) {
    if (!text) {
        return kStaffBrandColor;
    }
    QString digits = QString::fromStdString(*text).trimmed();
    if (digits.isEmpty()) {
        return kStaffBrandColor;
    }
    const qsizetype hash = digits.indexOf(u'#');
    if (hash >= 0) {
        digits.remove(hash, 1);
    }
    // Six digits carry no alpha, so an opaque one is put in front: "#2F5BFF" becomes "2F5BFF" and
    // then "FF2F5BFF".
    if (digits.size() == 6) {
        digits.prepend(QStringLiteral("FF"));
    }
    // Only hexadecimal digits read; a sign or "0x" would be accepted by toULongLong.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{1,16}$"));
    if (!hex.match(digits).hasMatch()) {
        return kStaffBrandColor;
    }
    bool ok = false;
    // The pattern admits at most 16 digits, which is as much as 64 bits hold.
    const qulonglong value = digits.toULongLong(&ok, 16);
    if (!ok) {
        return kStaffBrandColor;
    }
    return std::uint32_t(value & 0xFFFFFFFFu);
}

// isActive is consulted last, so a member who is active but locked shows as locked, and an
// archived one shows as archived whatever the other flags say.
StaffStatusKind staffStatusKind(const StaffMember& member) {
    if (member.isArchived()) {
        return StaffStatusKind::archived;
    }
    if (member.isSuspended()) {
        return StaffStatusKind::suspended;
    }
    if (member.isLocked) {
        return StaffStatusKind::locked;
    }
    return member.isActive ? StaffStatusKind::active : StaffStatusKind::inactive;
}

// The role test looks only at the start of the code and comes first: "role.permission_added" takes
// the role icon, while "staff.permission_added" takes the permission one.
StaffEventIcon staffActivityEventIconKind(const std::string& event) {
    if (event.rfind("role.", 0) == 0) {
        return StaffEventIcon::role;
    }
    if (contains(event, "permission")) {
        return StaffEventIcon::permission;
    }
    if (contains(event, "branch")) {
        return StaffEventIcon::branch;
    }
    if (contains(event, "suspend") || contains(event, "archive")) {
        return StaffEventIcon::suspension;
    }
    if (contains(event, "password")) {
        return StaffEventIcon::password;
    }
    return StaffEventIcon::other;
}

// Here "role" matches anywhere, unlike in the icon rule, and warnings are tested first:
// "role.deleted" is a warning, "role.created" is info.
StaffEventTone staffActivityEventTone(const std::string& event) {
    if (contains(event, "suspend") || contains(event, "archive") || contains(event, "deleted")) {
        return StaffEventTone::warning;
    }
    if (contains(event, "permission") || contains(event, "role")) {
        return StaffEventTone::info;
    }
    return StaffEventTone::brand;
}

// Chosen codes without a matching role add nothing, and a code shared by roles stays where it
// first appeared: chosen roles with {x, y} and {y, z} give x, y, z.
std::vector<std::string> staffGrantedCodes(const std::vector<StaffRole>& roles,
                                           const std::vector<std::string>& chosenCodes) {
    std::vector<std::string> codes;
    std::unordered_set<std::string> seen;
    for (const StaffRole& role : roles) {
        if (std::find(chosenCodes.begin(), chosenCodes.end(), role.code) == chosenCodes.end()) {
            continue;
        }
        for (const std::string& code : role.permissions) {
            if (seen.insert(code).second) {
                codes.push_back(code);
            }
        }
    }
    return codes;
}

std::vector<StaffGrantedGroup> staffGrantedGroups(const std::vector<StaffPermissionGroup>& catalogue,
                                                  const std::vector<std::string>& codes) {
    const std::unordered_set<std::string> granted(codes.begin(), codes.end());
    std::vector<StaffGrantedGroup> groups;
    for (const StaffPermissionGroup& group : catalogue) {
        StaffGrantedGroup shown{group.category, {}, group.permissions.size()};
        for (const StaffPermission& permission : group.permissions) {
            if (granted.count(permission.code) != 0) {
                // This stores an address inside `catalogue`, so the result is valid only while the
                // caller keeps that vector alive and unchanged; a temporary catalogue would leave
                // dangling pointers.
                shown.granted.push_back(&permission);
            }
        }
        if (!shown.granted.empty()) {
            groups.push_back(std::move(shown));
        }
    }
    return groups;
}

const std::vector<std::string>& staffEmploymentTypes() {
    static const std::vector<std::string> types{"full_time", "part_time", "contractor", "intern",
                                                "temporary"};
    return types;
}

QString staffEmploymentTypeLabel(const std::string& code) {
    return QString::fromStdString(code).replace(u'_', u' ').toUpper();
}

}  // namespace nelvo::staff
