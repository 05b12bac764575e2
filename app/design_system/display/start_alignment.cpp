/*
 * Keeps a label's or field's text at one end of its layout direction by attaching an event filter
 * that sets the alignment again whenever the direction changes. The filter object is a child of
 * the widget it watches: it is found there on later calls and deleted along with it.
 */
#include "design_system/display/start_alignment.h"
#include "design_system/display/field_start_alignment.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace nelvo {

namespace {

template <typename Shown>
void applyTo(Shown* shown, bool atEnd) {
    const Qt::Alignment vertical = shown->alignment() & Qt::AlignVertical_Mask;
    // The two conditions cancel out: right-to-left text at the start goes right, at the end left;
    // left to right it is the reverse.
    const bool right = (shown->layoutDirection() == Qt::RightToLeft) != atEnd;
    // Without Qt::AlignAbsolute, Qt would mirror left and right itself in a right-to-left widget
    // and undo the choice.
    shown->setAlignment(Qt::AlignAbsolute | (right ? Qt::AlignRight : Qt::AlignLeft) | vertical);
}

void apply(QWidget* widget, bool atEnd) {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        applyTo(label, atEnd);
    } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        applyTo(field, atEnd);
    }
}

class StartAlignment final : public QObject {
public:
    StartAlignment(QWidget* widget, bool atEnd) : QObject(widget), atEnd_(atEnd) {
        widget->installEventFilter(this);
    }

    void setAtEnd(bool atEnd) { atEnd_ = atEnd; }

protected:
    // Passes the event on after aligning, so the widget still handles the direction change itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LayoutDirectionChange) {
            apply(static_cast<QWidget*>(watched), atEnd_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool atEnd_;
};

void keepAligned(QWidget* widget, bool atEnd) {
    // The keeper has no meta-object of its own, so findChild would take any child (a field's line
    // control, a validator) for it; only a real type check tells it apart.
    for (QObject* child : widget->children()) {
        // Reuses the keeper already attached, so a later call changes the side instead of adding a
        // second filter that would pull the other way.
        if (auto* kept = dynamic_cast<StartAlignment*>(child)) {
            kept->setAtEnd(atEnd);
            apply(widget, atEnd);
            return;
        }
    }
    new StartAlignment(widget, atEnd);
    apply(widget, atEnd);
}

}  // namespace

void keepStartAligned(QLabel* label) {
    keepAligned(label, false);
}

void keepStartAligned(QLineEdit* field) {
    keepAligned(field, false);
}

void keepEndAligned(QLabel* label) {
    keepAligned(label, true);
}

}  // namespace nelvo
