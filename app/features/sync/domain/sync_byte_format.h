#pragma once

#include <QString>

#include <cstdint>

namespace nelvo {

// "1023 B", "1.0 KB", "1.5 MB": binary units, one decimal from a kilobyte on.
QString formatSyncBytes(std::int64_t bytes);

}  // namespace nelvo
