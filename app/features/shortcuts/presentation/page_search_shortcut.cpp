#include "features/shortcuts/presentation/page_search_shortcut.h"

#include <QLineEdit>
#include <QPointer>

namespace nelvo {

PageSearchShortcut::PageSearchShortcut(QObject* parent, OneShotTimerFactory timers)
    : QObject(parent), timer_(timers()) {}

PageSearchShortcut::~PageSearchShortcut() {
    timer_->cancel();
}

void PageSearchShortcut::focusSearchFieldFromShortcut(QLineEdit* field) {
    if (field == nullptr || !field->isVisible() || !field->isEnabled() ||
        field->focusPolicy() == Qt::NoFocus) {
        return;
    }
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
    timer_->cancel();
    setHighlighted(true);
    QPointer<PageSearchShortcut> self(this);
    timer_->start(kHighlightDuration, [self] {
        if (self) {
            self->setHighlighted(false);
        }
    });
}

void PageSearchShortcut::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) {
        return;
    }
    highlighted_ = highlighted;
    emit highlightChanged(highlighted_);
}

}  // namespace nelvo
