#include "design_system/display/start_alignment.h"

#include <QEvent>
#include <QLabel>

namespace nelvo {

namespace {

void apply(QLabel* label, bool atEnd) {
    const Qt::Alignment vertical = label->alignment() & Qt::AlignVertical_Mask;
    const bool right = (label->layoutDirection() == Qt::RightToLeft) != atEnd;
    label->setAlignment(Qt::AlignAbsolute | (right ? Qt::AlignRight : Qt::AlignLeft) | vertical);
}

class StartAlignment final : public QObject {
public:
    StartAlignment(QLabel* label, bool atEnd) : QObject(label), atEnd_(atEnd) {
        label->installEventFilter(this);
    }

    void setAtEnd(bool atEnd) { atEnd_ = atEnd; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LayoutDirectionChange) {
            apply(static_cast<QLabel*>(watched), atEnd_);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool atEnd_;
};

void keepAligned(QLabel* label, bool atEnd) {
    if (auto* kept = label->findChild<StartAlignment*>(QString(), Qt::FindDirectChildrenOnly)) {
        kept->setAtEnd(atEnd);
    } else {
        new StartAlignment(label, atEnd);
    }
    apply(label, atEnd);
}

}  // namespace

void keepStartAligned(QLabel* label) {
    keepAligned(label, false);
}

void keepEndAligned(QLabel* label) {
    keepAligned(label, true);
}

}  // namespace nelvo
