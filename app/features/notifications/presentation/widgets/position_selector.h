#pragma once

#include "features/notifications/domain/notification_position.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QPropertyAnimation;

namespace nelvo {

class AppLocalizations;

QString notificationPositionLabel(const AppLocalizations& texts, NotificationPosition position);

// The choice of a screen position: a preview in which a pill moves to the chosen spot, and one
// chip per position. Tapping a chip, the selected one included, reports its position.
class PositionSelector final : public QWidget {
    Q_OBJECT

public:
    PositionSelector(const QString& label, NotificationPosition current,
                     std::function<void(NotificationPosition)> onChanged, QWidget* parent = nullptr);

    void setPosition(NotificationPosition position);
    QPushButton* chip(NotificationPosition position) const;
    QLabel* pill() const { return pill_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPoint spotFor(NotificationPosition position) const;
    void movePill(bool animated);

    NotificationPosition current_;
    std::function<void(NotificationPosition)> onChanged_;
    QWidget* preview_;
    QLabel* pill_;
    QPropertyAnimation* move_;
    QList<QPushButton*> chips_;
};

}  // namespace nelvo
