#pragma once

#include "design_system/overlay/nelvo_sheet.h"
#include "features/staff/domain/staff_payloads.h"
#include "features/staff/domain/staff_records.h"
#include "features/staff/presentation/staff_form_parts.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <map>
#include <string>

class QPushButton;
class QVBoxLayout;

namespace nelvo {

class ProviderContainer;

// One form over an existing employee: account, employment, access switches, roles and notes.
// Save sends the whole record; a failed save keeps every value as typed. Closing discards edits
// without asking.
class StaffEditorSheet final : public NelvoSheet {
    Q_OBJECT
public:
    StaffEditorSheet(ProviderContainer* container, staff::StaffMember member, QWidget* parent = nullptr);

    QCoro::Task<void> save();
    QCoro::Task<void> pickJoinDate();
    void clearJoinDate();
    void toggleRole(const std::string& code);
    void setDatePicker(StaffDatePicker picker) { picker_ = std::move(picker); }

    const staff::StaffFormValues& values() const { return values_; }
    QLineEdit* field(const char* name) const;
    QString fieldError(const char* name) const;
    QPushButton* saveButton() const { return save_; }
    bool isSaving() const { return saving_; }

    QSize sizeHint() const override;

private:
    int preferredHeight_ = 0;
    void render();
    bool validate();

    ProviderContainer* container_;
    staff::StaffMember member_;
    staff::StaffFormValues values_;
    bool saving_ = false;
    StaffDatePicker picker_;
    std::map<std::string, StaffTextField> fields_;
    QPushButton* save_ = nullptr;
    QVBoxLayout* holder_ = nullptr;
    QPointer<QWidget> form_;
};

// The values a member's editor starts with.
staff::StaffFormValues staffEditorValues(const staff::StaffMember& member);

// Shows the editor over the page's window; true after a save.
QCoro::Task<bool> runStaffEditor(QWidget* page, ProviderContainer* container, staff::StaffMember member);

}  // namespace nelvo
