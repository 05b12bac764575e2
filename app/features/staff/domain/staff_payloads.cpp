/*
 * Builds the JSON bodies that create and update a staff member from the form values, converts join
 * dates between picked day, sent text and shown text, and checks single fields. Both bodies share
 * the small helpers, so blank text and unset options are treated alike in each. The payload
 * builders do not run the field checks; a caller that wants them must call them itself.
 */
#include "features/staff/domain/staff_payloads.h"

namespace nelvo::staff {
namespace {

std::string trimmed(const QString& text) {
    return text.trimmed().toStdString();
}

// A blank field becomes an explicit null, so its key is still in the body.
Json trimmedOrNull(const QString& text) {
    const QString value = text.trimmed();
    return value.isEmpty() ? Json(nullptr) : Json(value.toStdString());
}

Json optionalOrNull(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json codes(const std::vector<std::string>& roleCodes) {
    // Starting from an array makes an empty choice go out as [] and not as null.
    Json list = Json::array();
    for (const std::string& code : roleCodes) {
        list.push_back(code);
    }
    return list;
}

}  // namespace

std::optional<std::string> staffJoinDateText(const std::optional<DateTime>& joinDate) {
    if (!joinDate) {
        return std::nullopt;
    }
    const std::string iso = joinDate->toIso8601String();
    // Without a 'T', find returns npos and substr keeps the whole text. With one,
    // "2025-11-09T00:00:00" is cut to "2025-11-09".
    return iso.substr(0, iso.find('T'));
}

// Converts to local time first, which staffJoinDateText does not: three hours ahead of UTC, a
// stored 2025-11-08 22:00 UTC is shown as 2025-11-09. Month and day are padded to two digits, so
// March 7 ends in "03-07".
QString staffJoinDateShown(const DateTime& joinDate) {
    const DateTime local = joinDate.toLocal();
    return QStringLiteral("%1-%2-%3")
        .arg(local.year())
        .arg(local.month(), 2, 10, QLatin1Char('0'))
        .arg(local.day(), 2, 10, QLatin1Char('0'));
}

std::optional<DateTime> staffJoinDateOfDay(int year, int month, int day) {
    return DateTime::fromFields(year, month, day);
}

Json staffCreatePayload(const StaffFormValues& v, const std::optional<std::string>& storeId,
                        const std::optional<std::string>& branchId) {
    Json body = Json::object();
    body["first_name"] = trimmed(v.firstName);
    body["last_name"] = trimmed(v.lastName);
    body["username"] = trimmed(v.username);
    body["email"] = trimmed(v.email);
    body["phone"] = trimmedOrNull(v.phone);
    body["password"] = v.password.toStdString();
    body["is_active"] = v.isActive;
    body["display_name"] = trimmedOrNull(v.displayName);
    body["job_title"] = trimmedOrNull(v.jobTitle);
    body["department"] = trimmedOrNull(v.department);
    body["employment_type"] = optionalOrNull(v.employmentType);
    body["join_date"] = optionalOrNull(staffJoinDateText(v.joinDate));
    body["notes"] = trimmedOrNull(v.notes);
    body["can_login_pos"] = v.canLoginPos;
    body["can_login_admin"] = v.canLoginAdmin;
    body["can_login_backoffice"] = v.canLoginBackoffice;
    body["role_codes"] = codes(v.roleCodes);
    if (storeId && !storeId->empty()) {
        body["primary_store_id"] = *storeId;
    }
    // The branch is sent twice, as the primary one and as a list of one. With no branch both keys
    // are left out, unlike the blank text fields above, which go out as null.
    if (branchId && !branchId->empty()) {
        body["primary_branch_id"] = *branchId;
        body["branch_ids"] = Json::array({*branchId});
    }
    return body;
}

// Unlike the create body, this one carries the work email and phone. The role codes are the whole
// current choice, so a form without roles sends an empty list.
Json staffUpdatePayload(const StaffFormValues& v) {
    Json body = Json::object();
    body["first_name"] = trimmed(v.firstName);
    body["last_name"] = trimmed(v.lastName);
    body["username"] = trimmed(v.username);
    body["email"] = trimmed(v.email);
    body["phone"] = trimmedOrNull(v.phone);
    body["is_active"] = v.isActive;
    body["display_name"] = trimmedOrNull(v.displayName);
    body["job_title"] = trimmedOrNull(v.jobTitle);
    body["department"] = trimmedOrNull(v.department);
    body["work_email"] = trimmedOrNull(v.workEmail);
    body["work_phone"] = trimmedOrNull(v.workPhone);
    body["employment_type"] = optionalOrNull(v.employmentType);
    body["join_date"] = optionalOrNull(staffJoinDateText(v.joinDate));
    body["notes"] = trimmedOrNull(v.notes);
    body["can_login_pos"] = v.canLoginPos;
    body["can_login_admin"] = v.canLoginAdmin;
    body["can_login_backoffice"] = v.canLoginBackoffice;
    body["role_codes"] = codes(v.roleCodes);
    return body;
}

StaffFieldProblem staffRequiredProblem(const QString& text) {
    return text.trimmed().isEmpty() ? StaffFieldProblem::required : StaffFieldProblem::none;
}

StaffFieldProblem staffEmailProblem(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return StaffFieldProblem::required;
    }
    // Only the presence of "@" is tested, so "a@" passes; blank text was already reported as
    // required.
    return text.contains(u'@') ? StaffFieldProblem::none : StaffFieldProblem::invalidEmail;
}

StaffFieldProblem staffPasswordProblem(const QString& text) {
    // Counting in UCS-4 makes an emoji one character, where size() would count two: six letters
    // and an emoji are seven, still too short.
    return text.toUcs4().size() < 8 ? StaffFieldProblem::passwordTooShort : StaffFieldProblem::none;
}

}  // namespace nelvo::staff
