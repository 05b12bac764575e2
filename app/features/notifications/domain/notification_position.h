#pragma once

#include <QString>

#include <array>

namespace nelvo {

// Where the column of cards sits in the window.
enum class NotificationPosition {
    topLeft,
    topCenter,
    topRight,
    left,
    center,
    right,
    bottomLeft,
    bottomCenter,
    bottomRight,
    top,
    bottom,
};

inline constexpr std::array<NotificationPosition, 11> kAllNotificationPositions = {
    NotificationPosition::topLeft,    NotificationPosition::topCenter,    NotificationPosition::topRight,
    NotificationPosition::left,       NotificationPosition::center,       NotificationPosition::right,
    NotificationPosition::bottomLeft, NotificationPosition::bottomCenter, NotificationPosition::bottomRight,
    NotificationPosition::top,        NotificationPosition::bottom,
};

struct NotificationPositionX {
    // "top-right", "bottom-center", ...
    static QString key(NotificationPosition position);
    // Exact match of the key (case matters); anything else is the top right.
    static NotificationPosition fromKey(const QString& key);
};

}  // namespace nelvo
