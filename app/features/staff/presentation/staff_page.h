#pragma once

#include "core/session/app_session.h"
#include "features/staff/domain/staff_records.h"

#include <QCoroTask>
#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace nelvo {

class PageSearchShortcut;
class ProviderContainer;
class SearchFocusIndicator;
class StaffPageFrame;

struct StaffPageHooks {
    // Opens a location above the list (an employee's details) / in place of it (another section).
    std::function<void(const QString& location)> push{};
    std::function<void(const QString& location)> go{};
    // The new-staff wizard; true after a create. Default: the wizard over the page.
    std::function<QCoro::Task<bool>(QWidget* page, ProviderContainer* container)> openWizard{};
};

// One employee row of the list; a press opens the employee.
class StaffMemberTile final : public QFrame {
    Q_OBJECT
public:
    StaffMemberTile(const staff::StaffMember& member, QWidget* parent);
    const std::string& memberId() const { return id_; }
    // The status dot's colour, "#rrggbb".
    QString dotColour() const { return dotColour_; }

signals:
    void opened(const QString& id);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::string id_;
    QString dotColour_;
};

// "/staff": the tenant's employees with a search and a status filter, the first 30 matches and
// the number of all of them. Users who may manage staff add employees from here.
class StaffPage final : public QWidget {
    Q_OBJECT
public:
    explicit StaffPage(ProviderContainer* container, StaffPageHooks hooks = {}, QWidget* parent = nullptr);

    void focusSearchField();
    void clearSearch();
    void setStatusFilter(std::optional<std::string> status);
    QCoro::Task<void> openWizard();

    // "restricted", "loading", "denied", "error", "empty" or "list".
    QString listState() const { return listState_; }
    QLineEdit* searchField() const { return search_; }
    QToolButton* clearButton() const { return clear_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* refreshButton() const { return refresh_; }
    QToolButton* statusChip() const { return status_; }
    std::vector<StaffMemberTile*> tiles() const;
    // The count line, the empty or error text of the list area.
    QString countText() const;
    QString messageText() const;
    bool isSearchHighlighted() const;

private:
    // The page for a user who may see the staff list.
    void showContent(const std::optional<AppSession>& session);
    QWidget* buildRestricted();
    QHBoxLayout* buildSearchRow(QWidget* body);
    void renderList();
    void listenToList();
    std::string inputsKey() const;

    ProviderContainer* container_;
    StaffPageHooks hooks_;
    PageSearchShortcut* searchShortcut_;
    StaffPageFrame* frame_ = nullptr;
    // What the shown records were read for: while a reload for the same inputs runs they stay.
    std::string shownKey_;
    QString listState_ = QStringLiteral("loading");

    QWidget* restricted_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* tabsHolder_ = nullptr;
    QPointer<QWidget> tabs_;
    QPushButton* add_ = nullptr;
    QPushButton* refresh_ = nullptr;
    SearchFocusIndicator* searchIndicator_ = nullptr;
    QLineEdit* search_ = nullptr;
    QToolButton* clear_ = nullptr;
    QToolButton* status_ = nullptr;
    QVBoxLayout* listColumn_ = nullptr;
    QPointer<QWidget> listBody_;
};

}  // namespace nelvo
