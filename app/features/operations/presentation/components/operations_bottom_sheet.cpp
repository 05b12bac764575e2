/*
 * Draws a dimmed layer over a window and keeps one content widget at its bottom edge. The
 * constructor adopts the content, places it and shows the layer at once, so creating the object
 * opens the sheet. Window resizes and layout requests from the content both lead back to place(),
 * while Escape and outside presses lead to close().
 */
#include "features/operations/presentation/components/operations_bottom_sheet.h"

#include "design_system/theme/nelvo_theme.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace nelvo {

OperationsBottomSheet::OperationsBottomSheet(QWidget* window, QWidget* content, int maxWidth)
    : WindowOverlay(window), content_(content), maxWidth_(maxWidth) {
    setObjectName(QStringLiteral("operationsBottomSheet"));
    setFocusPolicy(Qt::StrongFocus);
    content_->setParent(this);
    content_->setAutoFillBackground(true);
    content_->installEventFilter(this);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPalette palette = content_->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(tokens.surface));
    content_->setPalette(palette);
    place();
    show();
    raise();
    content_->show();
    content_->setFocus();
}

void OperationsBottomSheet::place() {
    const int width = std::min(this->width(), maxWidth_);
    const int limit = height() * 9 / 10;
    const int wanted = content_->sizeHint().height();
    // For a layer 1000 high the limit is 900, and content asking for 100 gets 240. At 200 high the
    // limit is 180, which also becomes the minimum, so the clamp bounds stay in order.
    const int height = std::clamp(wanted, std::min(240, limit), limit);
    content_->setGeometry((this->width() - width) / 2, this->height() - height, width, height);
}

void OperationsBottomSheet::close() {
    // deleteLater() leaves the object alive until the event loop runs, so a second call can still
    // arrive and must not emit closed() again.
    if (closing_) {
        return;
    }
    closing_ = true;
    hide();
    emit closed();
    deleteLater();
}

bool OperationsBottomSheet::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends this event when the content's layout is invalidated, for example after a child
    // appears or its text grows.
    if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        place();
    }
    return WindowOverlay::eventFilter(watched, event);
}

void OperationsBottomSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 138));
}

void OperationsBottomSheet::mousePressEvent(QMouseEvent* event) {
    // A press the content ignores travels up to this layer, so the position is tested before
    // closing.
    if (dismissible_ && !content_->geometry().contains(event->position().toPoint())) {
        close();
    }
}

void OperationsBottomSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (dismissible_) {
            close();
        }
        // Escape is consumed even while the sheet is held open, so it does not travel on to a
        // parent.
        return;
    }
    WindowOverlay::keyPressEvent(event);
}

QWidget* operationsLayerHost(QWidget* widget) {
    for (QWidget* at = widget; at && !at->isWindow(); at = at->parentWidget()) {
        if (auto* sheet = qobject_cast<OperationsBottomSheet*>(at)) {
            return sheet;
        }
    }
    return widget ? widget->window() : nullptr;
}

}  // namespace nelvo
