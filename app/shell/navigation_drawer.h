#pragma once

#include "core/session/app_session.h"
#include "core/sync_status/sync_status_snapshot.h"
#include "design_system/overlay/window_overlay.h"
#include "features/shell/domain/nav_entry.h"

#include <optional>
#include <vector>

namespace nelvo {

class NavItem;

// The mobile layout's navigation: a panel at the start edge over a dimmed window with the brand,
// the user, every entry expanded and the sync footer. A press beside it or Escape closes it; an
// entry closes it and then goes to its page.
class NavigationDrawer final : public WindowOverlay {
    Q_OBJECT

public:
    NavigationDrawer(QWidget* window, const QString& languageCode, const std::vector<NavEntry>& entries,
                     const QString& location, const std::optional<AppSession>& session,
                     const SyncStatusSnapshot& status);

    QWidget* panel() const { return panel_; }
    std::vector<NavItem*> items() const { return items_; }

signals:
    void navigate(const QString& location);

protected:
    void windowResized() override { placePanel(); }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placePanel();

    QWidget* panel_;
    std::vector<NavItem*> items_;
};

}  // namespace nelvo
