/*
 * Finds out whether the user wants less motion and reports it through a callback. On Windows the
 * setting is read and reported before readPlatformReducedMotion() returns. On Linux readPortal()
 * sends an asynchronous D-Bus call, and its reply passes through reducedMotionFromPortalValue()
 * before the callback runs. If no usable number arrives, the callback isn't called and the caller
 * keeps its current state.
 */
#include "platform/notifications/reduced_motion.h"

#include <QObject>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include "platform/notifications/reduced_motion_win32.h"
#endif

#ifdef Q_OS_LINUX
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#endif

namespace nelvo {

// Integer types are accepted; a bool, text or floating-point value gives nullopt. On Linux up to
// three variant layers are peeled off first, so a variant holding a variant holding uint 1 gives
// true, and uint 2 gives false.
std::optional<bool> reducedMotionFromPortalValue(const QVariant& value) {
    QVariant inner = value;
#ifdef Q_OS_LINUX
    // Read answers with a variant inside a variant, ReadOne with one.
    for (int depth = 0; depth < 3 && inner.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth) {
        inner = qvariant_cast<QDBusVariant>(inner).variant();
    }
#endif
    switch (inner.metaType().id()) {
        case QMetaType::UInt:
        case QMetaType::Int:
        case QMetaType::ULongLong:
        case QMetaType::LongLong:
        case QMetaType::UChar:
        case QMetaType::UShort:
        case QMetaType::Short:
            return inner.toLongLong() == 1;
        default:
            return std::nullopt;
    }
}

#ifdef Q_OS_LINUX
namespace {

// Tries `method` once; an error reply or an empty one to ReadOne leads to a second round with
// Read. A failed Read ends the chain, so there is no endless retry.
void readPortal(QObject* context, std::function<void(bool)> apply, const QString& method) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), method);
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("reduced-motion");
    // Never waits on the bus: a portal that is slow to start only answers later.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [context, watcher, method, apply = std::move(apply)] {
                         // The watcher is the sender of the signal being handled, so it is deleted
                         // later from the event loop, not here. As a child of `context` it also
                         // dies with it, and then `apply` never runs.
                         watcher->deleteLater();
                         const QDBusMessage reply = watcher->reply();
                         if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                             if (const std::optional<bool> reduced =
                                     reducedMotionFromPortalValue(reply.arguments().constFirst())) {
                                 apply(*reduced);
                             }
                         } else if (method == QLatin1String("ReadOne")) {
                             // Portals before version 2 only know Read.
                             readPortal(context, apply, QStringLiteral("Read"));
                         }
                     });
}

}  // namespace
#endif

void readPlatformReducedMotion(QObject* context, std::function<void(bool)> apply) {
#if defined(Q_OS_WIN)
    (void)context;
    // A setting that can't be read counts as no wish for reduced motion.
    apply(windowsAsksForReducedMotion().value_or(false));
#elif defined(Q_OS_LINUX)
    readPortal(context, std::move(apply), QStringLiteral("ReadOne"));
#else
    (void)context;
    (void)apply;
#endif
}

}  // namespace nelvo
