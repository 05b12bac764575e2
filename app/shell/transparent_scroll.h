#pragma once

class QScrollArea;
class QWidget;

namespace nelvo {

// Lets whatever paints behind a scroll area (a card, the sidebar) show through it and its content.
void makeScrollTransparent(QScrollArea* scroll, QWidget* content);

}  // namespace nelvo
