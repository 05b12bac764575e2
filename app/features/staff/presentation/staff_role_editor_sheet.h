#pragma once

#include "design_system/overlay/nelvo_sheet.h"
#include "features/staff/domain/staff_records.h"
#include "features/staff/domain/staff_role_rules.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

#include <map>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class QLayout;

namespace nelvo {

class ProviderContainer;

enum class StaffRoleEditorMode { create, edit, clone };

// What changes for the members of a role: "+ " lines for added codes, "- " lines for removed ones.
class StaffRoleImpactDialog final : public QDialog {
    Q_OBJECT
public:
    StaffRoleImpactDialog(const staff::StaffRole& role, const staff::StaffRoleImpact& impact,
                          QWidget* parent = nullptr);
    std::vector<QString> lines() const { return lines_; }

private:
    std::vector<QString> lines_;
};

// Creates, edits or clones a role: its basics and its permission codes, with presets copied from
// system roles, a search over the catalogue and a permission's listed dependencies added with it.
// A clone keeps the new role once it exists, so saving again after a later step failed does not
// clone a second time. Unsaved changes are not dropped without asking.
class StaffRoleEditorSheet final : public NelvoSheet {
    Q_OBJECT
public:
    StaffRoleEditorSheet(ProviderContainer* container, StaffRoleEditorMode mode,
                         std::optional<staff::StaffRole> role,
                         std::vector<staff::StaffPermissionGroup> catalogue, QWidget* parent = nullptr);

    QCoro::Task<void> submit();
    void reject() override;

    void setSearch(const QString& text);
    void setPermission(const std::string& code, bool ticked);
    // "Select All" or "Clear all" of a category, whichever it shows.
    void toggleCategory(const std::string& category);
    void applyPreset(const std::string& roleId);
    void setPriority(std::int64_t priority);
    // Unfolds every category.
    void expandAll();

    StaffRoleEditorMode mode() const { return mode_; }
    bool isDirty() const { return dirty_; }
    bool isSaving() const { return saving_; }
    const staff::StaffCodeSelection& selection() const { return selection_; }
    const staff::StaffRoleBasics& basics() const { return basics_; }
    // The new role of a clone once the clone request succeeded.
    const std::optional<staff::StaffRole>& clonedRole() const { return cloned_; }
    QLineEdit* field(const char* name) const;
    QPlainTextEdit* descriptionField() const { return description_; }
    QComboBox* priorityBox() const { return priority_; }
    QCheckBox* activeSwitch() const { return active_; }
    QPushButton* saveButton() const { return save_; }
    QString fieldError(const char* name) const;
    // The header of each visible category ("Sales (1/3)") and its button's text.
    std::vector<std::pair<QString, QString>> categoryHeaders() const;
    // The preset chips' texts.
    std::vector<QString> presetTexts() const;

    QSize sizeHint() const override;

private:
    void buildBasics(QVBoxLayout* column);
    void renderPermissions();
    void renderPresets(QWidget* box);
    void renderPermissionSearch(QWidget* box, bool focused);
    QWidget* categoryTile(const staff::StaffPermissionGroup& group, QWidget* box);
    QLayout* permissionRow(const staff::StaffPermission& permission, QWidget* tile);
    void renderButtons();
    void markDirty();
    bool validate();
    QCoro::Task<void> askToDiscard();
    QCoro::Task<void> save();

    ProviderContainer* container_;
    StaffRoleEditorMode mode_;
    std::optional<staff::StaffRole> role_;
    std::vector<staff::StaffPermissionGroup> catalogue_;
    staff::StaffRoleBasics basics_;
    staff::StaffCodeSelection selection_;
    QString search_;
    std::map<std::string, bool> expanded_;
    std::optional<staff::StaffRole> cloned_;
    bool dirty_ = false;
    bool saving_ = false;
    bool asking_ = false;
    int preferredHeight_ = 0;

    std::map<std::string, QLineEdit*> fields_;
    std::map<std::string, QLabel*> errors_;
    QPlainTextEdit* description_ = nullptr;
    QComboBox* priority_ = nullptr;
    QCheckBox* active_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
    QVBoxLayout* permissionsHolder_ = nullptr;
    QPointer<QWidget> permissions_;
};

// Shows the editor over the page's window; true after a save.
QCoro::Task<bool> runStaffRoleEditor(QWidget* page, ProviderContainer* container, StaffRoleEditorMode mode,
                                     std::optional<staff::StaffRole> role,
                                     std::vector<staff::StaffPermissionGroup> catalogue);

}  // namespace nelvo
