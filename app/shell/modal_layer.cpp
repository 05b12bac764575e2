/*
 * Covers a window with one content widget and filters the whole application's events for as long
 * as it exists. Input addressed to a widget outside the layer is swallowed in eventFilter; input
 * inside it is delivered normally, and what the content leaves unhandled ends in the layer's own
 * handlers, which accept it. The optional fade changes only the opacity, so the blocking is in
 * force from the start.
 */
#include "shell/modal_layer.h"

#include "design_system/overlay/window_cover.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace nelvo {

namespace {

// Only these types are held back. Paint, resize, timer and close events do not match, so other
// windows keep drawing and working underneath.
bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}

}  // namespace

ModalLayer::ModalLayer(QWidget* window, QWidget* content, const QString& name, const QString& label,
                       int fadeInMs)
    : WindowOverlay(window), content_(content) {
    setObjectName(name);
    setAccessibleName(label);
    setProperty(kCoversWindowProperty, true);
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    qApp->installEventFilter(this);
    if (fadeInMs > 0) {
        fade_ = new QGraphicsOpacityEffect(this);
        // Fully transparent before show, so the content does not flash up ahead of the first
        // animation step.
        fade_->setOpacity(0);
        setGraphicsEffect(fade_);
        fadeAnimation_ = new QVariantAnimation(this);
        fadeAnimation_->setStartValue(0.0);
        fadeAnimation_->setEndValue(1.0);
        fadeAnimation_->setDuration(fadeInMs);
        connect(fadeAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            // Guards against a value arriving after the finished handler has dropped the effect.
            if (fade_) {
                fade_->setOpacity(value.toDouble());
            }
        });
        connect(fadeAnimation_, &QVariantAnimation::finished, this, [this] {
            // Drawn straight again once fully shown.
            setGraphicsEffect(nullptr);
            // setGraphicsEffect(nullptr) deletes the installed effect, so the pointer would dangle
            // if it were kept.
            fade_ = nullptr;
        });
        fadeAnimation_->start();
    }
    raise();
    show();
    // Takes the keyboard away from the widget beneath; keys sent there would be dropped by the
    // filter and never reach the layer.
    setFocus(Qt::OtherFocusReason);
}

ModalLayer::~ModalLayer() {
    qApp->removeEventFilter(this);
}

bool ModalLayer::isFadingIn() const {
    return fadeAnimation_ && fadeAnimation_->state() == QAbstractAnimation::Running;
}

// Parents are followed past window boundaries, so a dialog parented to the content still receives
// input.
bool ModalLayer::isInside(const QObject* object) const {
    for (const QObject* o = object; o != nullptr; o = o->parent()) {
        if (o == this) {
            return true;
        }
    }
    return false;
}

bool ModalLayer::eventFilter(QObject* watched, QEvent* event) {
    // The widget test lets events for other objects through, notably the native window object,
    // from which Qt passes input on to the widgets; stopping them there would cut off the layer
    // too.
    if (watched->isWidgetType() && isUserInput(event->type()) && !isInside(watched)) {
        return true;
    }
    return WindowOverlay::eventFilter(watched, event);
}

void ModalLayer::mousePressEvent(QMouseEvent* event) {
    // An ignored press would be offered to the parent widget, so it is accepted here.
    event->accept();
}

void ModalLayer::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void ModalLayer::keyPressEvent(QKeyEvent* event) {
    // Escape and every other key: nothing to dismiss, nothing to reach beneath.
    event->accept();
}

}  // namespace nelvo
