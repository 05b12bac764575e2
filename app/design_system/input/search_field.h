#pragma once

#include <QString>

class QToolButton;
class QWidget;

namespace nelvo {

class NelvoInputFrame;

// A page's search box: an input frame with the search icon and, at its end, the button that
// clears it (the page says when it shows). Named <name>SearchField and <name>SearchClear.
struct SearchField {
    NelvoInputFrame* frame = nullptr;
    QToolButton* clear = nullptr;
};
SearchField makeSearchField(const QString& name, QWidget* parent);

}  // namespace nelvo
