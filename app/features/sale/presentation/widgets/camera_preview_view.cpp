/*
 * Paints the last frame it was given, centred and covering the widget, then the dimmed surround,
 * the scan window and a vertical shade. The setters store state and request a repaint; all
 * geometry is worked out afresh in the paint event, so a resize needs no extra step. While the
 * window is switched off, the frame is not drawn either, leaving black under the shade.
 */
#include "features/sale/presentation/widgets/camera_preview_view.h"

#include "features/sale/domain/scanner/scanner_layout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace nelvo {

CameraPreviewView::CameraPreviewView(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background first, so the paint event has to cover every pixel; its
    // black fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("cameraPreview"));
}

void CameraPreviewView::setFrame(const QImage& frame) {
    frame_ = frame;
    update();
}

void CameraPreviewView::setOrientation(int quarterTurns, bool mirrored) {
    // Keeps the turn in 0 to 3, also for negative values: 5 becomes 1 and -1 becomes 3.
    quarterTurns_ = quarterTurns & 3;
    mirrored_ = mirrored;
    update();
}

void CameraPreviewView::setShowWindow(bool show) {
    showWindow_ = show;
    update();
}

void CameraPreviewView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::black);
    const QSizeF box = size();
    if (showWindow_) {
        painter.save();
        painter.translate(box.width() / 2, box.height() / 2);
        // Set before the rotation, so the flip applies to the picture already turned and always
        // swaps left and right on screen.
        if (mirrored_) {
            painter.scale(-1, 1);
        }
        painter.rotate(90.0 * quarterTurns_);
        // The content is laid out for the turned box.
        const QSizeF turned = quarterTurns_ % 2 ? box.transposed() : box;
        if (!frame_.isNull()) {
            // Scales by the larger ratio and lets the rest overflow: a 640x480 frame in a 300x300
            // box becomes 400x300, losing 50 at either side.
            const QSizeF picture = QSizeF(frame_.size()).scaled(turned, Qt::KeepAspectRatioByExpanding);
            painter.drawImage(QRectF(QPointF(-picture.width() / 2, -picture.height() / 2), picture), frame_);
        }
        const QRectF window = scannerWindowRect(turned).translated(-turned.width() / 2, -turned.height() / 2);
        QPainterPath outside;
        outside.addRect(QRectF(QPointF(-turned.width() / 2, -turned.height() / 2), turned));
        QPainterPath clear;
        clear.addRoundedRect(window, 28, 28);
        painter.fillPath(outside.subtracted(clear), QColor(0, 0, 0, 112));
        painter.setPen(QPen(QColor(255, 255, 255, 191), 1.4));
        painter.drawRoundedRect(window, 28, 28);
        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::FlatCap));
        const double mark = 28;
        // Corners and directions pair up by index; each direction points inwards, so both strokes
        // of a mark run along the window's edges.
        const QPointF corners[] = {window.topLeft(), window.topRight(), window.bottomRight(),
                                   window.bottomLeft()};
        const QPointF dirs[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (int i = 0; i < 4; ++i) {
            painter.drawLine(corners[i], corners[i] + QPointF(dirs[i].x() * mark, 0));
            painter.drawLine(corners[i], corners[i] + QPointF(0, dirs[i].y() * mark));
        }
        painter.restore();
    }
    // Drawn after the painter is restored, so it stays upright however the picture is turned.
    QLinearGradient shade(0, 0, 0, box.height());
    shade.setColorAt(0, QColor(0, 0, 0, 115));
    shade.setColorAt(0.36, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 184));
    painter.fillRect(rect(), shade);
}

}  // namespace nelvo
