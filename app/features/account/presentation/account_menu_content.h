#pragma once

#include "features/account/presentation/account_menu_action.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace nelvo {

class AccountAvatar;
class ElidedLabel;
class MultiLineElidedLabel;
class ProviderContainer;
namespace account_menu_detail {
class ScorePill;
class MenuActionTile;
class DestructiveMenuButton;
}  // namespace account_menu_detail

// What the account menu shows, in the drop-down and in the bottom sheet alike: who is signed in,
// the account and security shortcuts, the device preferences, help and sign-out. It follows the
// session and the security snapshot while it is open; a chosen entry is reported, not run, so the
// menu can close first.
class AccountMenuContent final : public QWidget {
    Q_OBJECT

public:
    AccountMenuContent(ProviderContainer* container, QWidget* parent = nullptr);

    QString displayName() const;
    QString initials() const;
    QString email() const;
    QString location() const;
    QString scoreText() const;

signals:
    void actionChosen(nelvo::AccountMenuAction action);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    QWidget* buildIdentityCard();
    struct TileEntry;
    QWidget* buildSection(const QString& title, const QString& subtitle, const QList<TileEntry>& tiles);

    ProviderContainer* container_;
    AccountAvatar* avatar_ = nullptr;
    MultiLineElidedLabel* name_ = nullptr;
    ElidedLabel* email_ = nullptr;
    QWidget* locationRow_ = nullptr;
    ElidedLabel* location_ = nullptr;
    account_menu_detail::ScorePill* score_ = nullptr;
    account_menu_detail::MenuActionTile* settingsTile_ = nullptr;
    account_menu_detail::DestructiveMenuButton* signOut_ = nullptr;
};

}  // namespace nelvo
