/*
 * Converts window positions to the text keys used in stored preferences and back, with the one
 * switch serving both directions.
 */
#include "features/notifications/domain/notification_position.h"

namespace nelvo {

QString NotificationPositionX::key(NotificationPosition position) {
    switch (position) {
        case NotificationPosition::topLeft:
            return QStringLiteral("top-left");
        case NotificationPosition::topCenter:
            return QStringLiteral("top-center");
        case NotificationPosition::topRight:
            return QStringLiteral("top-right");
        case NotificationPosition::left:
            return QStringLiteral("left");
        case NotificationPosition::center:
            return QStringLiteral("center");
        case NotificationPosition::right:
            return QStringLiteral("right");
        case NotificationPosition::bottomLeft:
            return QStringLiteral("bottom-left");
        case NotificationPosition::bottomCenter:
            return QStringLiteral("bottom-center");
        case NotificationPosition::bottomRight:
            return QStringLiteral("bottom-right");
        case NotificationPosition::top:
            return QStringLiteral("top");
        // Leaves the switch so that the final return also covers a value outside the enum.
        case NotificationPosition::bottom:
            break;
    }
    return QStringLiteral("bottom");
}

NotificationPosition NotificationPositionX::fromKey(const QString& key) {
    // Compares against each listed position's own key, so a position left out of
    // kAllNotificationPositions could still be written but would read back as topRight.
    for (NotificationPosition position : kAllNotificationPositions) {
        if (NotificationPositionX::key(position) == key) {
            return position;
        }
    }
    return NotificationPosition::topRight;
}

}  // namespace nelvo
