#pragma once

#include <QString>

#include <functional>

namespace nelvo {

// The optional button of a notification. Pressing it runs `onPressed` and dismisses the card.
struct NotificationAction {
    QString label;
    std::function<void()> onPressed;
};

}  // namespace nelvo
