#pragma once

#include "features/account/presentation/account_menu_action.h"

#include <QAbstractButton>
#include <QPointer>

#include <functional>

namespace nelvo {

class AccountMenuContent;
class ProviderContainer;

// The account entry at the end of the top bar: a pill with the user's initials that opens the
// account menu, as a drop-down under it on wide layouts and as a bottom sheet on compact ones.
// Every entry closes the menu first and then acts.
class AccountMenuButton final : public QAbstractButton {
    Q_OBJECT

public:
    struct Actions {
        // Leads the router to a location ("/account").
        std::function<void(const QString&)> navigate;
        // The top bar's keyboard-shortcuts manager ("Help").
        std::function<void()> openShortcuts;
        // The top bar's theme toggle ("Appearance").
        std::function<void()> toggleTheme;
    };

    AccountMenuButton(ProviderContainer* container, Actions actions, bool compact, QWidget* parent = nullptr);
    ~AccountMenuButton() override;

    void setCompact(bool compact);
    bool isCompact() const { return compact_; }

    bool isMenuOpen() const { return !overlay_.isNull(); }
    // The open menu's content, or null.
    AccountMenuContent* menuContent() const;
    // The open menu's frame (the drop-down card or the sheet's card), or null.
    QWidget* menuFrame() const;
    void closeMenu();

    QString initials() const { return initials_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void toggleMenu();
    void openMenu();
    void run(AccountMenuAction action);
    void refresh();

    ProviderContainer* container_;
    Actions actions_;
    bool compact_;
    QString initials_;
    QPointer<QWidget> overlay_;
};

}  // namespace nelvo
