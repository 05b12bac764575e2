/*
 * Covers a window with a page and runs its opening and closing from one animation. Every step goes
 * through apply(), which turns a fraction from 0 to 1 into the page's opacity and offset and keeps
 * it in shown_. close() plays the animation back from that fraction, and its end emits closed()
 * and schedules the deletion. The still variant never starts the animation and does the same work
 * at once.
 */
#include "design_system/overlay/full_screen_dialog_route.h"

#include "design_system/overlay/window_cover.h"

#include <QApplication>

#include "design_system/theme/nelvo_colors.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>

namespace nelvo {

// The focused widget is noted in the initialisers, before the page can take the focus, so close()
// can hand it back.
FullScreenDialogRoute::FullScreenDialogRoute(QWidget* window, QWidget* page)
    : WindowOverlay(window), page_(page), focusedBefore_(QApplication::focusWidget()) {
    setObjectName(QStringLiteral("fullScreenDialogRoute"));
    page_->setParent(this);
    fade_ = new QGraphicsOpacityEffect(page_);
    page_->setGraphicsEffect(fade_);
    transition_.setStartValue(0.0);
    transition_.setEndValue(1.0);
    transition_.setDuration(kOpenMs);
    transition_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&transition_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { apply(value.toDouble()); });
    connect(&transition_, &QVariantAnimation::finished, this, [this] {
        // Both directions end here, and closing_ tells them apart.
        if (closing_) {
            emit closed();
            deleteLater();
            return;
        }
        // Drawn straight once in place: a live camera picture under an effect costs every frame.
        page_->setGraphicsEffect(nullptr);
        // Removing the effect deleted it, so the pointer is cleared; apply() and close() test it.
        fade_ = nullptr;
    });
    // Applied before show(), so the page is not seen in its final place first.
    apply(0);
    show();
    raise();
    page_->show();
    if (!isCoveredByAnother(window, this)) {
        page_->setFocus(Qt::OtherFocusReason);
    }
    transition_.start();
}

FullScreenDialogRoute::FullScreenDialogRoute(QWidget* window, QWidget* page, Still still)
    : WindowOverlay(window),
      page_(page),
      focusedBefore_(QApplication::focusWidget()),
      still_(true),
      barrierOpacity_(still.barrierOpacity) {
    setObjectName(QStringLiteral("fullScreenDialogRoute"));
    page_->setParent(this);
    // With fade_ left null, this only puts the page in place.
    apply(1);
    show();
    raise();
    page_->show();
    if (!isCoveredByAnother(window, this)) {
        page_->setFocus(Qt::OtherFocusReason);
    }
}

void FullScreenDialogRoute::close() {
    if (closing_) {
        return;
    }
    // Set before anything is emitted, so a second close() from a slot returns at once.
    closing_ = true;
    handBackFocus(focusedBefore_);
    if (still_) {
        hide();
        emit closed();
        deleteLater();
        return;
    }
    // Read before the animation is changed, because apply() rewrites shown_. A dialog closed at
    // 0.6 of its opening fades from 0.6 rather than jumping to 1.
    const double from = shown_;
    transition_.stop();
    // A finished opening dropped its effect and needs a new one; an interrupted opening still has
    // its own.
    if (!fade_) {
        fade_ = new QGraphicsOpacityEffect(page_);
        page_->setGraphicsEffect(fade_);
    }
    transition_.setStartValue(from);
    transition_.setEndValue(0.0);
    transition_.setDuration(kCloseMs);
    transition_.setEasingCurve(QEasingCurve::InCubic);
    transition_.start();
}

void FullScreenDialogRoute::windowResized() {
    // The offset depends on the height, so the current fraction is applied again to the new size.
    apply(shown_);
}

void FullScreenDialogRoute::paintEvent(QPaintEvent*) {
    if (barrierOpacity_ <= 0) {
        return;
    }
    QPainter p(this);
    QColor barrier(nelvo_colors::kBlack);
    barrier.setAlphaF(float(barrierOpacity_));
    p.fillRect(rect(), barrier);
}

void FullScreenDialogRoute::mousePressEvent(QMouseEvent* event) {
    // The barrier takes the press so nothing under the dialog sees it; it never closes the dialog.
    event->accept();
}

void FullScreenDialogRoute::apply(double shown) {
    shown_ = shown;
    if (fade_) {
        fade_->setOpacity(shown);
    }
    // At a height of 1000 and half shown, the page lies int(0.5 * 0.04 * 1000) = 20 pixels low; at
    // 1 the offset is 0.
    const int drop = int((1.0 - shown) * kRiseFraction * height());
    page_->setGeometry(rect().translated(0, drop));
}

}  // namespace nelvo
