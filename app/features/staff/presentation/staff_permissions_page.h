#pragma once

#include "core/session/app_session.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/staff/domain/staff_records.h"
#include "features/staff/domain/staff_role_rules.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace nelvo {

class ProviderContainer;
class StaffPageFrame;

// Direct allow and deny overrides for one employee. Every permission starts at inherit (the
// employee's current overrides are not read): what is saved replaces all of them, so saving with
// none at all asks first. Choices stay when another employee is chosen.
class StaffOverridesSheet final : public NelvoSheet {
    Q_OBJECT
public:
    StaffOverridesSheet(ProviderContainer* container, std::vector<staff::StaffPermissionGroup> catalogue,
                        std::vector<staff::StaffMember> employees, QWidget* parent = nullptr);

    QCoro::Task<void> submit();
    void reject() override;

    void chooseEmployee(const std::string& id);
    void setChoice(const std::string& code, staff::StaffOverrideChoice choice);
    void setSearch(const QString& text);
    // Unfolds every category, so each row's segments can be pressed.
    void expandAll();

    const std::map<std::string, staff::StaffOverrideChoice>& choices() const { return choices_; }
    const std::optional<std::string>& employeeId() const { return employeeId_; }
    bool isSaving() const { return saving_; }
    QComboBox* employeeBox() const { return employees_; }
    QPushButton* saveButton() const { return save_; }
    // The titles of the visible categories.
    std::vector<QString> categoryTitles() const;

    QSize sizeHint() const override;

private:
    void renderCategories();
    QCoro::Task<void> askToDiscard();

    ProviderContainer* container_;
    std::vector<staff::StaffPermissionGroup> catalogue_;
    std::vector<staff::StaffMember> members_;
    std::map<std::string, staff::StaffOverrideChoice> choices_;
    std::map<std::string, bool> expanded_;
    QString search_;
    std::optional<std::string> employeeId_;
    bool saving_ = false;
    bool asking_ = false;
    int preferredHeight_ = 0;

    QComboBox* employees_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* save_ = nullptr;
    QVBoxLayout* categoriesHolder_ = nullptr;
    QPointer<QWidget> categories_;
};

struct StaffPermissionsPageHooks {
    std::function<void(const QString& location)> go{};
    // The overrides sheet. Default: the sheet over the page.
    std::function<QCoro::Task<void>(QWidget* page, ProviderContainer* container,
                                    std::vector<staff::StaffPermissionGroup> catalogue,
                                    std::vector<staff::StaffMember> employees)>
        openOverrides{};
};

// "/staff/permissions": the permission catalogue by category with how many roles grant each
// permission; managers set direct overrides for an employee from here.
class StaffPermissionsPage final : public QWidget {
    Q_OBJECT
public:
    explicit StaffPermissionsPage(ProviderContainer* container, StaffPermissionsPageHooks hooks = {},
                                  QWidget* parent = nullptr);

    void setSearch(const QString& text);
    void setCategory(std::optional<std::string> category);
    void refresh();
    QCoro::Task<void> openOverrides();

    // "denied", "loading", "error", "empty" or "catalogue".
    QString bodyState() const { return bodyState_; }
    QPushButton* overridesButton() const { return overrides_; }
    bool showsNotice() const;
    // The category chips' texts, in order.
    std::vector<QString> chipTexts() const;
    // The visible cards: category title and each row's code with its usage count.
    struct CardView {
        QString title;
        std::vector<std::pair<std::string, int>> rows;
    };
    std::vector<CardView> cardViews() const;
    std::vector<QString> metricValues() const;

private:
    // What the head shows beside the title: the figures and whether overrides may be set now.
    struct HeadFigures {
        const std::vector<staff::StaffPermissionGroup>& catalogue;
        const std::vector<staff::StaffRole>& roles;
        const std::vector<staff::StaffMember>& members;
        bool mayManage = false;
        bool overridesReady = false;
    };

    void renderBody();
    void renderHead(const std::optional<AppSession>& session, const HeadFigures& figures);
    void renderCategoryChips(const std::vector<staff::StaffPermissionGroup>& catalogue);
    // The body emptied, its column ready for what the catalogue's state shows.
    QWidget* freshBody();
    void renderCatalogue(QWidget* body, const std::vector<staff::StaffPermissionGroup>& catalogue,
                         const std::vector<staff::StaffRole>& roles, bool mayManage);
    void listenToData();

    ProviderContainer* container_;
    StaffPermissionsPageHooks hooks_;
    QString searchText_;
    std::optional<std::string> category_;
    StaffPageFrame* frame_ = nullptr;
    QString bodyState_ = QStringLiteral("loading");

    QWidget* denied_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QVBoxLayout* headHolder_ = nullptr;
    QPointer<QWidget> head_;
    QPushButton* overrides_ = nullptr;
    QLineEdit* search_ = nullptr;
    QWidget* chipsBox_ = nullptr;
    QVBoxLayout* bodyHolder_ = nullptr;
    QPointer<QWidget> body_;
    std::vector<CardView> cardViews_;
};

QCoro::Task<void> runStaffOverridesSheet(QWidget* page, ProviderContainer* container,
                                         std::vector<staff::StaffPermissionGroup> catalogue,
                                         std::vector<staff::StaffMember> employees);

}  // namespace nelvo
