#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace nelvo {

// The questions of an employee's security actions, over the page in its window.
// A dialog of one text field: the text as typed, or none when it was not confirmed. A secret field
// hides what is typed.
QCoro::Task<std::optional<QString>> askStaffActionText(QWidget* page, QString title, QString label,
                                                       QString confirm, bool secret);
// Whether the user confirmed archiving the employee.
QCoro::Task<bool> askStaffArchive(QWidget* page);

}  // namespace nelvo
