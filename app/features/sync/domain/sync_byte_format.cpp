/*
 * Picks the unit by size and then divides by it; MB is the largest unit, so 2048 megabytes read
 * "2048.0 MB".
 */
#include "features/sync/domain/sync_byte_format.h"

namespace nelvo {

QString formatSyncBytes(std::int64_t bytes) {
    constexpr std::int64_t kKilo = 1024;
    constexpr std::int64_t kMega = kKilo * kKilo;
    if (bytes < kKilo) {
        return QString::number(bytes) + QStringLiteral(" B");
    }
    if (bytes < kMega) {
        // Dividing as double keeps the fraction: 1536 bytes give "1.5 KB".
        return QString::number(static_cast<double>(bytes) / kKilo, 'f', 1) + QStringLiteral(" KB");
    }
    return QString::number(static_cast<double>(bytes) / kMega, 'f', 1) + QStringLiteral(" MB");
}

}  // namespace nelvo
