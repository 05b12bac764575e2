#pragma once

class QLayout;

namespace nelvo {

// Empties `layout`, and the layouts nested in it, for a section that is built again. Each widget
// is hidden and taken out of the widget tree at once, so a look-up by name finds only what is
// built anew, and deleted once control is back in the event loop: the click of a row's own button
// may be what asked for this.
void clearLayout(QLayout* layout);

}  // namespace nelvo
