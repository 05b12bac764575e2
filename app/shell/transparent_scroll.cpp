/*
 * Clears the layers that could cover the background: the frame, the scroll area's own fill, its
 * viewport and the content's automatic fill.
 */
#include "shell/transparent_scroll.h"

#include <QScrollArea>

namespace nelvo {

void makeScrollTransparent(QScrollArea* scroll, QWidget* content) {
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    content->setAutoFillBackground(false);
}

}  // namespace nelvo
