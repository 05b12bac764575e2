#pragma once

#include <QVariant>

#include <functional>
#include <optional>

class QObject;

namespace nelvo {

// Asks the platform whether the user wants less motion and hands the answer to `apply`, as long as
// `context` lives. Windows: its "Show animations" setting, read at once. Linux: the desktop portal's
// "reduced-motion" appearance setting, read without blocking; a desktop without the portal never
// answers, so nothing changes there. Call again to pick up a change (on coming back to the app).
void readPlatformReducedMotion(QObject* context, std::function<void(bool reduced)> apply);

// The portal's value for "reduced-motion" (a number, possibly wrapped in D-Bus variants): 1 asks for
// reduced motion, any other number for none; empty when it is no number.
std::optional<bool> reducedMotionFromPortalValue(const QVariant& value);

}  // namespace nelvo
