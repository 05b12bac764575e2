#pragma once

#include "core/session/app_session.h"
#include "features/staff/domain/staff_records.h"
#include "features/staff/domain/staff_role_rules.h"
#include "features/staff/presentation/staff_role_editor_sheet.h"

#include <QCoroTask>
#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace nelvo {

class ProviderContainer;
class StaffPageFrame;

struct StaffRolesPageHooks {
    // Another staff section in place of this one.
    std::function<void(const QString& location)> go{};
    // The role editor; true after a save. Default: the editor over the page.
    std::function<QCoro::Task<bool>(QWidget* page, ProviderContainer* container, StaffRoleEditorMode mode,
                                    std::optional<staff::StaffRole> role,
                                    std::vector<staff::StaffPermissionGroup> catalogue)>
        openEditor{};
    // The delete question of a role nobody holds. Default: the dialog over the page.
    std::function<QCoro::Task<bool>(QWidget* page, const staff::StaffRole& role)> confirmDelete{};
    // The replacement of a role with members, or none when cancelled. Default: the dialog.
    std::function<QCoro::Task<std::optional<std::string>>(QWidget* page, const staff::StaffRole& role,
                                                          std::vector<staff::StaffRole> candidates)>
        chooseReplacement{};
};

enum class StaffRoleAction { edit, clone, remove };

// One role: its colour, badges, description, first four permission chips and its actions.
class StaffRoleCard final : public QFrame {
    Q_OBJECT
public:
    StaffRoleCard(const staff::StaffRole& role, bool mayManage, std::function<void(StaffRoleAction)> act,
                  QWidget* parent);
    const staff::StaffRole& role() const { return role_; }
    QAbstractButton* mainButton() const { return main_; }
    // Null without the manage right.
    QToolButton* menuButton() const { return menu_; }
    // The actions the menu offers, in order.
    std::vector<StaffRoleAction> menuActions() const { return menuActions_; }
    std::vector<QString> chipTexts() const;

private:
    staff::StaffRole role_;
    QAbstractButton* main_ = nullptr;
    QToolButton* menu_ = nullptr;
    std::vector<StaffRoleAction> menuActions_;
};

// The replacement question: the active other roles; the red button waits for a choice.
class StaffRoleReassignDialog final : public QDialog {
    Q_OBJECT
public:
    StaffRoleReassignDialog(const staff::StaffRole& role, std::vector<staff::StaffRole> candidates,
                            QWidget* parent = nullptr);
    QComboBox* replacementBox() const { return box_; }
    QPushButton* confirmButton() const { return confirm_; }
    std::optional<std::string> chosen() const;

private:
    std::vector<staff::StaffRole> candidates_;
    QComboBox* box_ = nullptr;
    QPushButton* confirm_ = nullptr;
};

// "/staff/roles": the tenant's roles with their figures, a scope and a search; managers create,
// edit, clone and delete roles from here.
class StaffRolesPage final : public QWidget {
    Q_OBJECT
public:
    explicit StaffRolesPage(ProviderContainer* container, StaffRolesPageHooks hooks = {},
                            QWidget* parent = nullptr);

    void setSearch(const QString& text);
    void setScope(staff::StaffRoleScope scope);
    void refresh();
    QCoro::Task<void> openEditor(StaffRoleEditorMode mode, std::optional<staff::StaffRole> role);
    QCoro::Task<void> runAction(staff::StaffRole role, StaffRoleAction action);
    QCoro::Task<void> deleteRole(staff::StaffRole role);

    // "denied", "loading", "error", "empty" or "grid".
    QString bodyState() const { return bodyState_; }
    QLineEdit* searchField() const { return search_; }
    QPushButton* createButton() const { return create_; }
    std::vector<StaffRoleCard*> cards() const;
    std::vector<QString> metricValues() const;
    QString messageText() const;
    int gridColumns() const { return gridColumns_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void renderBody();
    void renderHead(const std::optional<AppSession>& session, const std::vector<staff::StaffRole>& roles,
                    const std::vector<staff::StaffPermissionGroup>& catalogue, bool mayManage,
                    bool catalogueReady);
    void renderScopeChips();
    // The body emptied, its column ready for what the roles' state shows.
    QWidget* freshBody();
    void renderNoRoles(QWidget* body, bool mayManage);
    void renderGrid(QWidget* body, const std::vector<staff::StaffRole>& shown, bool mayManage);
    // Sizes the search field to the panel the scroll area shows now.
    void fitSearchField();
    void listenToData();

    ProviderContainer* container_;
    StaffRolesPageHooks hooks_;
    QString searchText_;
    staff::StaffRoleScope scope_ = staff::StaffRoleScope::all;
    StaffPageFrame* frame_ = nullptr;
    int gridColumns_ = 1;
    QString bodyState_ = QStringLiteral("loading");

    QWidget* denied_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QVBoxLayout* headHolder_ = nullptr;
    QPointer<QWidget> head_;
    QPushButton* create_ = nullptr;
    QLineEdit* search_ = nullptr;
    QWidget* chipsBox_ = nullptr;
    QVBoxLayout* bodyHolder_ = nullptr;
    QPointer<QWidget> body_;
};

}  // namespace nelvo
