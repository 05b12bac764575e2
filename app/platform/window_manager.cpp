#include "platform/window_manager.h"

#include <QGuiApplication>
#include <QScreen>

namespace nelvo {

QtWindowManager::QtWindowManager(QWidget* window, ContentSetter setContent)
    : window_(window), setContent_(std::move(setContent)) {}

void QtWindowManager::setSize(QSize size) {
    if (window_) {
        window_->resize(size);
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

void QtWindowManager::setContent(QWidget* content) {
    if (setContent_) {
        setContent_(content);
    }
}

}  // namespace nelvo
