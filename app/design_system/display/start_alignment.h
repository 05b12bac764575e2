#pragma once

class QLabel;

namespace nelvo {

// Aligns the label's text with the start of its layout direction whatever the script of the text:
// a Latin name in a right-to-left screen sits on the right like the Arabic text around it, rather
// than where its own writing direction would put it. Follows later direction changes.
void keepStartAligned(QLabel* label);
// The same towards the end of the layout direction: figures in a column at the end of a row.
void keepEndAligned(QLabel* label);

}  // namespace nelvo
