#pragma once

#include <QLabel>

namespace nelvo::test {

// Whether the label's whole text fits inside it as laid out: a label that does not wrap needs its
// whole text in its width, one that wraps needs the height of its lines at its width.
inline bool showsWholeText(const QLabel& label) {
    if (!label.wordWrap()) {
        return label.fontMetrics().horizontalAdvance(label.text()) <= label.contentsRect().width();
    }
    return label.height() >= label.heightForWidth(label.width());
}

}  // namespace nelvo::test
