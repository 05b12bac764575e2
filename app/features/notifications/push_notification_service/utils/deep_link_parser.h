#pragma once

#include "features/notifications/domain/ordered_map.h"

#include <QString>

namespace nelvo {

// Notification links ("nelvo://inventory?tab=low"): "scheme" and "host" in lower case, "path",
// then every query parameter decoded as a form query, in order (a key given twice keeps its last
// value; a parameter named scheme, host or path replaces that entry).
class DeepLinkParser {
public:
    // Throws std::invalid_argument for text that is not a URI.
    static OrderedMap<QString> parse(const QString& text);
};

}  // namespace nelvo
