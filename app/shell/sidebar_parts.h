#pragma once

#include "core/session/app_session.h"
#include "core/sync_status/sync_status_snapshot.h"

#include "shell/pressable_widget.h"

#include <QIcon>
#include <QWidget>

#include <optional>

namespace nelvo {

// A small square icon button of the sidebar's header, with a tooltip; highlighted when active.
class SidebarControlButton final : public PressableWidget {
    Q_OBJECT

public:
    SidebarControlButton(const QString& objectName, QWidget* parent = nullptr);

    void setLook(const QIcon& icon, const QString& tooltip, bool active);
    void setScale(double scale);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon icon_;
    bool active_ = false;
    double scale_ = 1;
};

// The signed-in user: an avatar with the first letter of the name ("?" without one), the name,
// and the store's name when there is one.
class UserCard final : public QWidget {
    Q_OBJECT

public:
    explicit UserCard(QWidget* parent = nullptr);

    void setSession(const std::optional<AppSession>& session);
    QString initial() const { return initial_; }
    QString userName() const { return name_; }
    QString storeName() const { return store_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString initial_ = QStringLiteral("?");
    QString name_;
    QString store_;
};

// The avatar letter of a name: its first character upper-cased, "?" for an empty name.
QString userInitial(const QString& name);

// The time of the last successful sync as the footers show it, or "Not synced yet".
QString lastSyncText(const QObject* context, const SyncStatusSnapshot& status);

// The expanded sidebar's sync footer: the last successful sync and the pending count.
class SyncFooter final : public QWidget {
    Q_OBJECT

public:
    explicit SyncFooter(QWidget* parent = nullptr);

    void setStatus(const SyncStatusSnapshot& status);
    QString timeText() const { return time_; }
    // "" while nothing is pending.
    QString pendingText() const { return pending_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    SyncStatusSnapshot status_;
    QString time_;
    QString pending_;
};

// The collapsed sidebar's sync footer: an icon, a dot while work is pending, the details as tooltip.
class CompactSyncFooter final : public QWidget {
    Q_OBJECT

public:
    explicit CompactSyncFooter(QWidget* parent = nullptr);

    void setStatus(const SyncStatusSnapshot& status);
    bool showsPendingDot() const { return status_.pendingJobs > 0; }
    QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SyncStatusSnapshot status_;
};

// The amber strip across the top of the shell while the device is offline.
class OfflineBanner final : public QWidget {
    Q_OBJECT

public:
    explicit OfflineBanner(QWidget* parent = nullptr);
    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace nelvo
