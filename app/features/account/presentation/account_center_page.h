#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace nelvo {

class ProviderContainer;
struct AccountCenterView;

// The read-only overview of the signed-in account ("/account"): identity, roles and workspace,
// three security figures, shortcuts, the device preferences in force, the linked modules and the
// latest local security activity. Every action is a navigation. It follows the session, the
// security snapshot and the device settings; from a width of 760 the figures and the panel pairs
// stand side by side.
class AccountCenterPage final : public QWidget {
    Q_OBJECT

public:
    AccountCenterPage(ProviderContainer* container, std::function<void(const QString&)> navigate,
                      QWidget* parent = nullptr);

    bool isWide() const { return wide_; }
    // Whether the page shows only its progress indicator (no session yet).
    bool isWaitingForSession() const { return waiting_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void scheduleRebuild();
    void rebuild();
    QWidget* buildContent();
    std::function<void()> goTo(QString location) const;
    QWidget* buildAccountPanel(const AccountCenterView& view);
    QWidget* buildWorkspaceChips(const AccountCenterView& view, QWidget* account);
    QWidget* buildFigures(const AccountCenterView& view, QWidget* account);
    QWidget* buildQuickActions();
    QWidget* buildPreferences(const AccountCenterView& view);
    QWidget* buildModules();
    QWidget* buildActivity(const AccountCenterView& view);
    int availableWidth() const;

    ProviderContainer* container_;
    std::function<void(const QString&)> navigate_;
    QScrollArea* scroll_;
    bool wide_ = false;
    bool waiting_ = true;
    bool rebuildQueued_ = false;
};

}  // namespace nelvo
