/*
 * Dresses a read-only input as a button: a press on its box or Return in its editor emits
 * pressed(), and the text shown changes only when the owner hands it in through setShownText().
 */
#include "features/settings/presentation/widgets/store_config_search_field.h"

#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/icons/nelvo_icons.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace nelvo {

StoreConfigSearchField::StoreConfigSearchField(const QString& label, const QString& hint, QWidget* parent)
    : QWidget(parent), frame_(new NelvoInputFrame(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusProxy(frame_->editor());
    frame_->setLabel(label);
    frame_->setHint(hint);
    frame_->editor()->setReadOnly(true);
    frame_->editor()->setCursor(Qt::PointingHandCursor);
    frame_->setCursor(Qt::PointingHandCursor);
    auto* mark = new QLabel;
    mark->setPixmap(nelvoIcon(NelvoIconName::chevronDown).pixmap(20, 20));
    mark->setFixedSize(20, 20);
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame_->setSuffixWidget(mark);
    connect(frame_, &NelvoInputFrame::boxPressed, this, &StoreConfigSearchField::pressed);
    // A read-only line edit still takes focus and reports Return, which gives keyboard users a way
    // in.
    connect(frame_->editor(), &QLineEdit::returnPressed, this, &StoreConfigSearchField::pressed);
}

void StoreConfigSearchField::setShownText(const QString& text) {
    if (frame_->editor()->text() != text) {
        frame_->editor()->setText(text);
        // setText() leaves the cursor at the end, which would scroll a long label to its tail;
        // position 0 keeps its beginning in view.
        frame_->editor()->setCursorPosition(0);
    }
}

QString StoreConfigSearchField::shownText() const {
    return frame_->editor()->text();
}

}  // namespace nelvo
