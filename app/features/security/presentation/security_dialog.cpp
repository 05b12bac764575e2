#include "features/security/presentation/security_dialog.h"

#include "features/security/presentation/security_panel.h"
#include "platform/window_blending.h"

#include <QCloseEvent>
#include <QCoroSignal>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainterPath>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {

SecurityDialog::SecurityDialog(QWidget* parent, bool dismissible)
    : QDialog(parent), dismissible_(dismissible), blends_(desktopBlendsTranslucentWindows()) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void SecurityDialog::setPanel(QWidget* panel, int maxWidth) {
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAttribute(Qt::WA_TranslucentBackground);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    panel->setAutoFillBackground(false);
    scroll->setWidget(panel);
    layout()->addWidget(scroll);
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const int maxHeight = screen ? int(screen->availableGeometry().height() * 0.9) : 900;
    const int room = parentWidget() ? parentWidget()->window()->width() - 32 : maxWidth;
    const int width = std::max(280, std::min(maxWidth, room));
    setFixedWidth(width);
    setMaximumHeight(maxHeight);
    panel->setFixedWidth(width);
    panel->adjustSize();
    const int natural =
        panel->heightForWidth(width) > 0 ? panel->heightForWidth(width) : panel->sizeHint().height();
    resize(width, std::min(maxHeight, natural));
}

void SecurityDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (dismissible_) {
            reject();
        }
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SecurityDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (blends_) {
        return;
    }
    // The shadow room would show black where nothing blends: the window is cut to the card.
    const int room = SecurityPanel::kShadowRoom;
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(room, room, -room, -room), SecurityPanel::kRadius,
                        SecurityPanel::kRadius);
    setMask(QRegion(card.toFillPolygon().toPolygon()));
}

void SecurityDialog::closeEvent(QCloseEvent* event) {
    if (!dismissible_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

QCoro::Task<int> runSecurityDialog(QPointer<QDialog> dialog) {
    if (!dialog) {
        co_return QDialog::Rejected;
    }
    dialog->open();
    // A frameless window is not always given the keyboard by the window manager: asked for it, the
    // dialog's keys reach it without a click first.
    dialog->raise();
    dialog->activateWindow();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog) {
        dialog->deleteLater();
    }
    co_return result;
}

}  // namespace nelvo
