#pragma once

#include "features/shell/domain/nav_entry.h"
#include "features/shell/domain/route_crumbs.h"
#include "features/shell/domain/view_refresh_rule.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QLabel;

namespace nelvo {

class BreadcrumbBar;
class NavButtonGroup;
class ProviderContainer;
class SearchTrigger;
class ShellChromeButton;

// The bar above every signed-in page: the menu button (mobile layout), the title and store, back
// and forward, the search trigger, the branch selector, sync indicator, alerts and theme buttons,
// the account menu, and below them the breadcrumbs. Which parts show depends on the bar's own
// width. It also carries out the application-wide shortcut actions (globalShortcutHandlers), which
// the shortcut runtime registers with the lowest priority.
class AppTopBar final : public QWidget {
    Q_OBJECT

public:
    // Narrower than this the account menu button is compact.
    static constexpr int kCompactBelow = 640;

    explicit AppTopBar(ProviderContainer* container, QWidget* parent = nullptr);

    // The last widget of the action row (the account menu button); the bar takes ownership and
    // drops the one before. Null removes it.
    void setAccountButton(QWidget* button);
    QWidget* accountButton() const { return account_; }
    // Seams for the parts other features own; null leaves the place empty.
    void setBranchSelector(QWidget* selector);
    void setSyncIndicator(QWidget* indicator);

    void setMobileLayout(bool mobile);
    void setLocation(const QString& location);
    void setEntries(const std::vector<NavEntry>& entries);
    void setHistoryState(bool canGoBack, bool canGoForward);
    void setWindowWidth(int width);
    void setStoreName(const QString& storeName);
    // A staff member's name by id for the crumb of a staff page, when known.
    void setStaffNames(std::function<std::optional<QString>(const QString&)> names);
    // Reloads the data behind the current page; the bar shows nothing of it.
    void setViewRefresher(std::function<void(ViewRefreshTarget)> refresh) { refresh_ = std::move(refresh); }

    // Flips the device theme mode: dark and light swap, "system" becomes the opposite of what
    // shows now.
    void toggleTheme();
    void toggleFullscreen();
    void refreshCurrentView();
    // The keyboard-shortcuts manager; does nothing until one is set.
    void setShortcutsManagerOpener(std::function<void()> open) { openShortcuts_ = std::move(open); }
    void openShortcutsManager() const;

    // The actions of the application-wide shortcut scope "global", by action id.
    QHash<QString, std::function<void()>> globalShortcutHandlers();

    bool isCompact() const { return compact_; }
    std::vector<RouteCrumb> crumbs() const;
    BreadcrumbBar* breadcrumbBar() const { return crumbs_; }
    NavButtonGroup* navButtons() const { return navButtons_; }
    SearchTrigger* searchTrigger() const { return search_; }
    QWidget* titleBlock() const { return titleBlock_; }
    ShellChromeButton* menuButton() const { return menu_; }
    QWidget* endTools() const { return endTools_; }

signals:
    void compactChanged(bool compact);
    void navigate(const QString& location);
    void back();
    void forward();
    void searchRequested();
    void drawerRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyWidth();
    void refreshCrumbs();
    void refreshThemeButton();
    static void placeSeam(QHBoxLayout* row, QPointer<QWidget>& slot, QWidget* widget, int index);

    ProviderContainer* container_;
    QHBoxLayout* mainRow_ = nullptr;
    QHBoxLayout* endRow_ = nullptr;
    ShellChromeButton* menu_ = nullptr;
    QWidget* titleBlock_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    NavButtonGroup* navButtons_ = nullptr;
    SearchTrigger* search_ = nullptr;
    QWidget* endTools_ = nullptr;
    ShellChromeButton* alerts_ = nullptr;
    ShellChromeButton* theme_ = nullptr;
    BreadcrumbBar* crumbs_ = nullptr;
    QPointer<QWidget> branchSelector_;
    QPointer<QWidget> syncIndicator_;
    QPointer<QWidget> account_;
    std::function<void()> openShortcuts_;
    std::function<void(ViewRefreshTarget)> refresh_;
    std::function<std::optional<QString>(const QString&)> staffNames_;
    std::vector<NavEntry> entries_;
    QString location_;
    QString storeName_;
    bool mobileLayout_ = false;
    bool compact_ = false;
    int windowWidth_ = 1200;
};

}  // namespace nelvo
