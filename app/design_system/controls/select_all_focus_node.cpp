#include "design_system/controls/select_all_focus_node.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace nelvo {

SelectAllFocusNode::SelectAllFocusNode(QLineEdit* editor) : QObject(editor), editor_(editor) {
    editor_->installEventFilter(this);
}

SelectAllFocusNode::~SelectAllFocusNode() {
    if (editor_ != nullptr) {
        editor_->removeEventFilter(this);
    }
}

bool SelectAllFocusNode::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::FocusIn) {
        editor_->selectAll();
        // A click that brought the focus places the caret after the focus event; select again once
        // that press has been handled.
        QTimer::singleShot(0, editor_, [editor = QPointer<QLineEdit>(editor_)] {
            if (editor != nullptr && editor->hasFocus()) {
                editor->selectAll();
            }
        });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace nelvo
