#pragma once

#include "design_system/controls/date_picker_range.h"
#include "features/staff/domain/staff_payloads.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <optional>

class QComboBox;
class QVBoxLayout;

// Pieces the new-staff wizard and the staff editor share.
namespace nelvo {

class AppLocalizations;

// Opens a date picker for the request; the picked day, or none when it was dismissed.
using StaffDatePicker =
    std::function<std::optional<QDate>(QWidget* parent, const DatePickerRequest& request)>;
// From 1 January 2000 to a year after now, opening on the join date or today.
DatePickerRequest staffJoinDateRequest(const std::optional<DateTime>& joinDate, const QDateTime& now);
StaffDatePicker defaultStaffDatePicker();

// A labelled text field whose edits go to `onEdited`; its error line sits below it.
struct StaffTextField {
    QWidget* box = nullptr;
    QLineEdit* edit = nullptr;
    QLabel* error = nullptr;
    void setError(const QString& text);
};
StaffTextField staffTextField(const QString& label, const QString& value, const char* name, QWidget* parent,
                              std::function<void(const QString&)> onEdited);
QString staffProblemText(const AppLocalizations& t, staff::StaffFieldProblem problem);

// The employment type drop-down: "Not specified" then the five types. A stored type outside them
// is kept and shows no selected item.
QComboBox* staffEmploymentTypeBox(const AppLocalizations& t, const std::optional<std::string>& value,
                                  QWidget* parent, std::function<void(std::optional<std::string>)> onChosen);

QCheckBox* staffSwitch(const QString& label, bool on, const char* name, QWidget* parent,
                       std::function<void(bool)> onToggled);

QFrame* staffCard(QWidget* parent, const char* name);
QPushButton* staffOutlinedButton(const QString& text, const char* name, QWidget* parent);
QPushButton* staffFilledButton(const QString& text, const char* name, QWidget* parent, QRgb colour = 0);
QWidget* staffProgress(QWidget* parent);

}  // namespace nelvo
