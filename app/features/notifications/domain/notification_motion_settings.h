#pragma once

#include <QString>

namespace nelvo {

// The animation settings a notification carries from the moment it is posted, so a later change
// of the preferences does not restyle a card already on its way.
struct NotificationMotionSettings {
    QString entryAnimation = QStringLiteral("slide");
    QString exitAnimation = QStringLiteral("fade");
    QString iconAnimation = QStringLiteral("scale");
    int durationMs = 250;
    QString curve = QStringLiteral("ease");

    bool operator==(const NotificationMotionSettings&) const = default;
};

}  // namespace nelvo
