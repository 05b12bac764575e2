#pragma once

#include "features/staff/domain/staff_display_rules.h"
#include "features/staff/domain/staff_records.h"

#include <QCoroTask>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;

namespace nelvo {

class AppLocalizations;
struct AppSession;
struct NelvoThemeTokens;

enum class StaffAdminSection { staff, roles, permissions, activity };

// The glyph of each staff section, also used by the empty states of its pages.
QIcon staffSectionIcon(StaffAdminSection section);
// The one glyph of every staff access-denied panel.
QIcon staffAccessDeniedIcon();
// A one-colour glyph drawn in `colour`.
QPixmap staffIconPixmap(const QIcon& icon, QRgb colour, int size);

QString staffStatusLabel(const AppLocalizations& t, const staff::StaffMember& member);
QRgb staffStatusColor(const staff::StaffMember& member, const NelvoThemeTokens& tokens);

QString staffActivityEventLabel(const AppLocalizations& t, const std::string& event);
QIcon staffActivityEventIcon(const std::string& event);
QRgb staffActivityEventColor(const std::string& event, const NelvoThemeTokens& tokens);

// "rgba(r,g,b,a)" of a colour with the given opacity, for style sheets.
QString staffRgba(QRgb colour, double alpha);

// The title and subtitle of a staff page with its actions beside them from 900 points of width,
// under them below that.
class StaffAdminPageHeader final : public QWidget {
    Q_OBJECT
public:
    StaffAdminPageHeader(const QString& title, const QString& subtitle, std::vector<QWidget*> actions,
                         QWidget* parent = nullptr);
    bool actionsBeside() const { return beside_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(bool beside);

    QBoxLayout* layout_;
    QWidget* actions_ = nullptr;
    bool beside_ = false;
};

// The chips of the staff sections the session may see; the others lead there by replacing the
// location.
class StaffAdminSectionTabs final : public QWidget {
    Q_OBJECT
public:
    StaffAdminSectionTabs(StaffAdminSection current, const std::optional<AppSession>& session,
                          std::function<void(const QString& route)> go, QWidget* parent = nullptr);
    // The routes of the chips shown, in order.
    std::vector<QString> routes() const { return routes_; }

private:
    std::vector<QString> routes_;
};

// A bordered panel: the icon in a soft tile, a title, a message and an optional action.
class StaffEmptyState final : public QFrame {
    Q_OBJECT
public:
    StaffEmptyState(const QIcon& icon, const QString& title, const QString& message,
                    QWidget* action = nullptr, QWidget* parent = nullptr);
    QString title() const { return title_->text(); }
    QString message() const { return message_->text(); }

private:
    QLabel* title_;
    QLabel* message_;
};

StaffEmptyState* staffAccessDenied(const QString& title, const QString& message, QWidget* parent = nullptr);

// What a staff page's body (with a box layout) shows while its lists load or after one failed:
// the progress ("loading"), or `failedTitle` with a retry ("error"). None, showing nothing, when
// neither holds.
std::optional<QString> showStaffListsWaiting(QWidget* body, bool loading, bool failed,
                                             const QString& failedTitle, std::function<void()> retry);

// The member's status in its colour.
class StaffStatusPill final : public QLabel {
    Q_OBJECT
public:
    explicit StaffStatusPill(const staff::StaffMember& member, QWidget* parent = nullptr);
};

// Nothing for a standard permission; elevated and high risk as a pill.
QWidget* staffRiskBadge(staff::StaffPermissionRisk risk, QWidget* parent = nullptr);

// True only when "Discard" was chosen.
QCoro::Task<bool> confirmDiscardUnsavedChanges(QWidget* context);

// A small rounded chip in a role's colour.
QLabel* staffRoleChip(const staff::StaffRoleBadge& role, QWidget* parent);

}  // namespace nelvo
