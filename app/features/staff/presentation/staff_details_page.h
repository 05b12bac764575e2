#pragma once

#include "features/staff/domain/staff_records.h"
#include "features/staff/presentation/controllers/staff_member_activity_controller.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace nelvo {

class ProviderContainer;

struct StaffDetailsHooks {
    // Leaves the page (back to where it was opened from).
    std::function<void()> pop{};
    // The editor sheet for the member. Default: the sheet over the page.
    std::function<QCoro::Task<bool>(QWidget* page, ProviderContainer* container, staff::StaffMember member)>
        openEditor{};
    // The questions of the security actions: the typed text (password, reason) or none for "no".
    std::function<QCoro::Task<std::optional<QString>>(QWidget* page)> askNewPassword{};
    std::function<QCoro::Task<std::optional<QString>>(QWidget* page)> askSuspendReason{};
    std::function<QCoro::Task<bool>(QWidget* page)> confirmArchive{};
};

// "/staff/:id": one employee with overview, access, activity and security tabs; access to the
// account is suspended, restored, archived or given a new password from the security tab.
class StaffDetailsPage final : public QWidget {
    Q_OBJECT
public:
    enum class Tab { overview, access, activity, security };

    StaffDetailsPage(ProviderContainer* container, QString id, StaffDetailsHooks hooks = {},
                     QWidget* parent = nullptr);

    void showTab(Tab tab);
    Tab currentTab() const { return tab_; }
    void refresh();
    QCoro::Task<void> editMember();
    QCoro::Task<void> resetPassword();
    QCoro::Task<void> suspend();
    QCoro::Task<void> reactivate();
    QCoro::Task<void> archive();

    // "restricted", "loading", "error" or "member".
    QString state() const { return state_; }
    QString titleText() const;
    bool isBusy() const { return busy_; }
    // A named control of the shown page, or nullptr.
    QPushButton* button(const char* name) const;
    QWidget* tabContent() const { return tabContent_; }
    int activityRequests() const { return activity_.requests(); }

private:
    void render();
    void renderTab();
    QWidget* buildHeader(const staff::StaffMember& member, QWidget* parent);
    QWidget* buildOverview(const staff::StaffMember& member, QWidget* parent);
    QWidget* buildAccess(const staff::StaffMember& member, QWidget* parent);
    QWidget* buildActivity(QWidget* parent);
    QWidget* buildSecurity(const staff::StaffMember& member, QWidget* parent);
    void loadActivity();
    // One security action at a time; true when it succeeded.
    QCoro::Task<bool> run(std::function<QCoro::Task<void>()> action);
    std::optional<staff::StaffMember> shownMember() const;

    ProviderContainer* container_;
    std::string id_;
    StaffDetailsHooks hooks_;
    Tab tab_ = Tab::overview;
    bool busy_ = false;
    bool seenMember_ = false;
    std::string seenIdentity_;
    StaffMemberActivityController activity_;
    QString state_ = QStringLiteral("loading");

    QLabel* title_ = nullptr;
    QToolButton* refresh_ = nullptr;
    QVBoxLayout* bodyColumn_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<QWidget> tabContent_;
    QVBoxLayout* tabHolder_ = nullptr;
    QWidget* tabBar_ = nullptr;
};

}  // namespace nelvo
