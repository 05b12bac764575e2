#pragma once

#include "core/time/date_time.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace nelvo {

struct LockedDatabaseReportFacts {
    DateTime generatedAt;             // read in UTC
    QString operatingSystemVersion;   // passed through the diagnostic redaction
    std::optional<QString> deviceId;  // "-" when absent or empty
    QString databaseName;             // "nelvo_pos_db"
    struct FileFacts {
        std::int64_t sizeBytes = 0;
        DateTime modifiedAt;
    };
    std::optional<FileFacts> file;  // none when the main file is missing
};

// The seven-line support report of a locked database. It names no key, no folder and no sign-in data.
QString buildLockedDatabaseReport(const LockedDatabaseReportFacts& facts);

// Gathers the facts from the file system and the platform.
LockedDatabaseReportFacts gatherLockedDatabaseReportFacts(const QString& databaseName,
                                                          const QString& databasePath,
                                                          std::optional<QString> deviceId,
                                                          const Clock& clock = SystemClock::shared());

}  // namespace nelvo
