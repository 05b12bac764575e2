#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace nelvo::staff {

// What the new-staff wizard and the staff editor hold, as typed.
struct StaffFormValues {
    QString firstName;
    QString lastName;
    QString displayName;
    QString username;
    QString email;
    QString phone;
    QString jobTitle;
    QString department;
    QString workEmail;  // editor only
    QString workPhone;  // editor only
    QString notes;
    QString password;  // wizard only
    std::optional<std::string> employmentType;
    std::optional<DateTime> joinDate;
    std::vector<std::string> roleCodes;  // in the order they were chosen
    bool isActive = true;
    bool canLoginPos = true;
    bool canLoginAdmin = false;
    bool canLoginBackoffice = false;
};

// The date part of the join date's own ISO-8601 text ("2025-11-09"), or nothing. A picked day is
// a local midnight, so its text is the picked day; a stored UTC time keeps its UTC day.
std::optional<std::string> staffJoinDateText(const std::optional<DateTime>& joinDate);
// The day the join date button shows: the local calendar date, "YYYY-MM-DD".
QString staffJoinDateShown(const DateTime& joinDate);
// A picked calendar day as the join date (local midnight).
std::optional<DateTime> staffJoinDateOfDay(int year, int month, int day);

// POST "/staff". The password goes exactly as typed; the store key only for a store id that is not
// empty, the branch keys only for a branch id that is not empty.
Json staffCreatePayload(const StaffFormValues& values, const std::optional<std::string>& storeId,
                        const std::optional<std::string>& branchId);
// PUT "/staff/{id}": every key, always, and never a password, store or branch.
Json staffUpdatePayload(const StaffFormValues& values);

// Field checks shared by the forms: an empty result means valid.
enum class StaffFieldProblem { none, required, invalidEmail, passwordTooShort };
StaffFieldProblem staffRequiredProblem(const QString& text);
StaffFieldProblem staffEmailProblem(const QString& text);
// Fewer than 8 characters as typed, blanks included.
StaffFieldProblem staffPasswordProblem(const QString& text);

}  // namespace nelvo::staff
