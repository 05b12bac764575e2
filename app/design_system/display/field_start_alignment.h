#pragma once

class QLineEdit;

namespace nelvo {

// keepStartAligned for a field: a field holding only digits would otherwise sit at the left in a
// right-to-left screen, where the digits' own direction puts them.
void keepStartAligned(QLineEdit* field);

}  // namespace nelvo
