/*
 * Drives one top-level widget through a QPointer, so calls made after the widget is gone do
 * nothing. Content is passed to the callback given at construction. The animated resize is a
 * coroutine that may resume after the window has been destroyed.
 */
#include "platform/window_manager.h"

#include "core/async/signal_or_deadline.h"

#include <QEasingCurve>
#include <QGuiApplication>
#include <QScreen>
#include <QVariantAnimation>

#include <chrono>

namespace nelvo {

QtWindowManager::QtWindowManager(QWidget* window, ContentSetter setContent)
    : window_(window), setContent_(std::move(setContent)) {}

void QtWindowManager::setSize(QSize size) {
    if (window_) {
        window_->resize(size);
    }
}

QCoro::Task<void> WindowManager::setSizeAnimated(QSize size) {
    setSize(size);
    co_return;
}

QCoro::Task<void> QtWindowManager::setSizeAnimated(QSize size) {
    // A local copy, so that nothing after the await depends on this manager still existing.
    QPointer<QWidget> window = window_;
    // A hidden window has no visible motion to wait for, so it takes the size at once.
    if (!window || window->size() == size || !window->isVisible()) {
        setSize(size);
        co_return;
    }
    // Owned by the window, so closing it mid-way ends the animation with it.
    auto* animation = new QVariantAnimation(window);
    animation->setStartValue(window->size());
    animation->setEndValue(size);
    animation->setDuration(220);
    // Fast at first, then slowing: from 400 to 800 wide, the width is already 750 at half time.
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(animation, &QVariantAnimation::valueChanged, window,
                     [window](const QVariant& value) { window->resize(value.toSize()); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    // The deadline far exceeds the 220 ms run and bounds the wait if the finished signal never
    // comes.
    co_await signalOrDeadline(animation, &QAbstractAnimation::finished, std::chrono::milliseconds(2000));
    if (window) {
        // Sets the exact size even when the deadline ended the wait first.
        window->resize(size);
    }
}

void QtWindowManager::setMinimumSize(QSize size) {
    if (window_) {
        window_->setMinimumSize(size);
    }
}

void QtWindowManager::center() {
    if (!window_) {
        return;
    }
    QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect available = screen->availableGeometry();
    // The frame includes title bar and borders, and move() places that frame too. On a 1920x1040
    // area at the origin, an 800x600 frame lands at (560, 220).
    QRect frame = window_->frameGeometry();
    frame.moveCenter(available.center());
    window_->move(frame.topLeft());
}

void QtWindowManager::setTitle(const QString& title) {
    if (window_) {
        window_->setWindowTitle(title);
    }
}

void QtWindowManager::setIcon(const QIcon& icon) {
    if (window_) {
        window_->setWindowIcon(icon);
    }
}

void QtWindowManager::show() {
    if (window_) {
        window_->showNormal();
    }
}

void QtWindowManager::focus() {
    if (window_) {
        window_->raise();
        window_->activateWindow();
    }
}

// With an empty callback nothing takes the content, and it stays with the caller.
void QtWindowManager::setContent(QWidget* content) {
    if (setContent_) {
        setContent_(content);
    }
}

}  // namespace nelvo
