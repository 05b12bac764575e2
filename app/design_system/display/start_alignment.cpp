#include "design_system/display/start_alignment.h"

#include <QEvent>
#include <QLabel>

namespace nelvo {

namespace {

void apply(QLabel* label) {
    const Qt::Alignment vertical = label->alignment() & Qt::AlignVertical_Mask;
    const Qt::Alignment horizontal =
        label->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    label->setAlignment(Qt::AlignAbsolute | horizontal | vertical);
}

class StartAlignment final : public QObject {
public:
    explicit StartAlignment(QLabel* label) : QObject(label) { label->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LayoutDirectionChange) {
            apply(static_cast<QLabel*>(watched));
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void keepStartAligned(QLabel* label) {
    if (!label->findChild<StartAlignment*>(QString(), Qt::FindDirectChildrenOnly)) {
        new StartAlignment(label);
    }
    apply(label);
}

}  // namespace nelvo
