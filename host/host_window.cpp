#include "host_window.h"

#include "system_theme.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>

#ifdef _WIN32
#include <windows.h>
#endif

namespace nelvo::host {

namespace {
std::atomic<int> g_liveWindows{0};
}

HostWindow::HostWindow(QWidget* parent) : QWidget(parent) {
    ++g_liveWindows;
    setAttribute(Qt::WA_QuitOnClose, false);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

HostWindow::~HostWindow() {
    --g_liveWindows;
}

int HostWindow::liveWindowCount() {
    return g_liveWindows.load();
}

bool HostWindow::createScaledWindow(const QString& title, QPoint origin, QSize size) {
    setWindowTitle(title);
    setGeometry(QRect(origin, size));
    // Creating the native window here (not at show time) makes a failure visible to the caller.
    winId();
    if (!testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    applySystemTheme(this);
    return true;
}

void HostWindow::setQuitWhenClosed(bool quit) {
    setAttribute(Qt::WA_QuitOnClose, quit);
}

void HostWindow::attachChildView(QWidget* content) {
    if (content_ == content) {
        return;
    }
    if (content_) {
        layout_->removeWidget(content_);
        content_->deleteLater();
    }
    content_ = content;
    if (content_) {
        layout_->addWidget(content_);
        content_->setFocus();
    }
}

void HostWindow::showAfterFirstFrame() {
    QTimer::singleShot(0, this, [this] {
        if (!shown_) {
            shown_ = true;
            showNormal();
        }
    });
}

bool HostWindow::event(QEvent* event) {
    // The view takes the keyboard when the window comes back, unless a widget inside it already
    // holds the focus (the search field the cashier was typing in keeps it after a switch away).
    if (event->type() == QEvent::WindowActivate && content_) {
        QWidget* focused = focusWidget();
        if (!focused || focused == this || !content_->isAncestorOf(focused)) {
            content_->setFocus();
        }
    }
    return QWidget::event(event);
}

#ifdef _WIN32
bool HostWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    auto* msg = static_cast<MSG*>(message);
    if (msg != nullptr && msg->message == WM_DWMCOLORIZATIONCOLORCHANGED) {
        applySystemTheme(this);
    }
    return QWidget::nativeEvent(eventType, message, result);
}
#endif

}  // namespace nelvo::host
