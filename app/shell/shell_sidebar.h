#pragma once

#include "core/session/app_session.h"
#include "core/sync_status/sync_status_snapshot.h"
#include "features/shell/domain/nav_entry.h"
#include "features/shell/domain/sidebar_hover_state.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;

namespace nelvo {

class BrandMarkIcon;
class BrandWordmark;
class CompactSyncFooter;
class NavItem;
class SidebarControlButton;
class SyncFooter;
class UserCard;

// The wide layout's navigation column at the start edge. Pinned open it stays expanded; otherwise
// it shows icons only and opens while the pointer rests on it. Labels, wordmark, user card and the
// full sync footer appear only once it has grown wide enough for them.
class ShellSidebar final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidthAnimationMs = 180;

    ShellSidebar(std::optional<bool> pinnedSetting, std::function<void(bool)> savePinned,
                 const OneShotTimerFactory& timers = makeQtOneShotTimer, QWidget* parent = nullptr);
    ~ShellSidebar() override;

    void setEntries(const std::vector<NavEntry>& entries);
    void setLocation(const QString& location);
    void setSession(const std::optional<AppSession>& session);
    void setSyncStatus(const SyncStatusSnapshot& status);
    void setLanguageCode(const QString& languageCode);
    // The window's width decides the expanded and collapsed widths and the scale.
    void setWindowWidth(int width);
    void settingChanged(std::optional<bool> previous, std::optional<bool> next);

    const SidebarHoverState& hoverState() const { return *state_; }
    SidebarHoverState& hoverState() { return *state_; }
    bool showsWideContent() const { return wideContent_; }
    int targetWidth() const;
    std::vector<NavItem*> items() const { return items_; }
    SidebarControlButton* pinButton() const { return pin_; }
    SidebarControlButton* collapseButton() const { return collapse_; }
    SidebarControlButton* expandButton() const { return expand_; }

signals:
    void navigate(const QString& location);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void stateChanged();
    void animateWidth();
    void chooseContent();
    void refreshHeader();

    std::unique_ptr<SidebarHoverState> state_;
    QVBoxLayout* itemsLayout_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* wideHeader_ = nullptr;
    QWidget* narrowHeader_ = nullptr;
    BrandWordmark* wordmark_ = nullptr;
    BrandMarkIcon* mark_ = nullptr;
    SidebarControlButton* pin_ = nullptr;
    SidebarControlButton* collapse_ = nullptr;
    SidebarControlButton* expand_ = nullptr;
    UserCard* userCard_ = nullptr;
    SyncFooter* footer_ = nullptr;
    CompactSyncFooter* compactFooter_ = nullptr;
    QVariantAnimation* widthAnimation_ = nullptr;
    std::vector<NavItem*> items_;
    QString location_;
    bool hasSession_ = false;
    bool wideContent_ = true;
    int windowWidth_ = 1200;
    double scale_ = 1;
};

}  // namespace nelvo
