#pragma once

#include "design_system/overlay/nelvo_sheet.h"
#include "features/staff/domain/staff_payloads.h"
#include "features/staff/presentation/staff_form_parts.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <map>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace nelvo {

class ProviderContainer;

// The six steps of adding an employee: personal details, employment, roles, the permissions those
// roles grant, sign-in and access, and a review; the last step creates the employee with one
// request. While it holds unsaved changes it closes (Escape) only after the user agrees to
// discard them; the close button and a successful create close it at once.
class StaffWizardSheet final : public NelvoSheet {
    Q_OBJECT
public:
    enum class Step { personal, employment, role, permissions, security, review };

    StaffWizardSheet(ProviderContainer* container, QWidget* parent = nullptr);

    Step step() const { return step_; }
    int stepIndex() const { return int(step_); }
    void next();
    void back();
    QCoro::Task<void> submit();
    QCoro::Task<void> pickJoinDate();
    void clearJoinDate();
    void toggleRole(const std::string& code);
    void setDatePicker(StaffDatePicker picker) { picker_ = std::move(picker); }
    void setNow(std::function<QDateTime()> now) { now_ = std::move(now); }

    const staff::StaffFormValues& values() const { return values_; }
    bool hasUnsavedChanges() const { return unsaved_; }
    bool isSubmitting() const { return submitting_; }
    // A field of the current step by object name, or nullptr.
    QLineEdit* field(const char* name) const;
    QString fieldError(const char* name) const;
    QPushButton* primaryButton() const { return primary_; }
    QPushButton* backButton() const { return back_; }
    QWidget* stepContent() const { return content_; }

    void reject() override;

    QSize sizeHint() const override;

private:
    int preferredHeight_ = 0;
    void renderStep();
    void renderStepper();
    bool validateCurrentStep();
    QWidget* section(const QString& title, const QString& subtitle);
    void buildPersonal(QVBoxLayout* column);
    void buildEmployment(QVBoxLayout* column);
    void buildRoles(QVBoxLayout* column);
    void buildPermissions(QVBoxLayout* column);
    void buildSecurity(QVBoxLayout* column);
    void buildReview(QVBoxLayout* column);
    void changed() { unsaved_ = true; }
    QCoro::Task<void> askToDiscard();

    ProviderContainer* container_;
    Step step_ = Step::personal;
    staff::StaffFormValues values_;
    bool passwordHidden_ = true;
    bool submitting_ = false;
    bool unsaved_ = false;
    bool asking_ = false;
    StaffDatePicker picker_;
    std::function<QDateTime()> now_;
    std::map<std::string, StaffTextField> fields_;

    QWidget* stepper_ = nullptr;
    QPointer<QWidget> content_;
    QVBoxLayout* contentHolder_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* primary_ = nullptr;
};

// Shows the wizard over the page's window; true after a create.
QCoro::Task<bool> runStaffWizard(QWidget* page, ProviderContainer* container);

}  // namespace nelvo
