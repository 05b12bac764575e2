#pragma once

#include "core/session/session_record_snapshot.h"

#include <QStringList>
#include <QWidget>

namespace nelvo {

class SecurityPanel;

// The card of one server session: its device and platform as chips (with
// "Current" and "Impersonated" when they hold), its status, its last activity
// and its expiry. It holds no state and calls nothing; `action` (may be null)
// sits at the header's end.
class SecuritySessionCard final : public QWidget {
    Q_OBJECT

public:
    SecuritySessionCard(const SessionRecordSnapshot& session, const QString& title, const QString& subtitle,
                        QWidget* action = nullptr, QWidget* parent = nullptr);

    const SessionRecordSnapshot& session() const { return session_; }
    SecurityPanel* panel() const { return panel_; }
    QStringList chipLabels() const;
    // The status, last-active and expiry lines shown, in order.
    QStringList lines() const;

private:
    SessionRecordSnapshot session_;
    SecurityPanel* panel_;
    QWidget* chips_;
    QWidget* lines_;
};

}  // namespace nelvo
