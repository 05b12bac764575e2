/*
 * Builds the plain-text support report in two steps, so that the text can be produced from fixed
 * facts without touching the disk. gatherLockedDatabaseReportFacts() reads the clock, the platform
 * and the file's size and time; buildLockedDatabaseReport() only formats what it is given.
 */
#include "database/gate/locked_database_report.h"

#include "build_config.h"
#include "core/logging/diagnostic_redaction.h"

#include <QFileInfo>
#include <QSysInfo>

namespace nelvo {

QString buildLockedDatabaseReport(const LockedDatabaseReportFacts& facts) {
    const QString deviceId =
        facts.deviceId && !facts.deviceId->isEmpty() ? *facts.deviceId : QStringLiteral("-");
    // The name shown comes from databaseName, not from the path, which keeps folders out of the
    // report. A file of 4096 bytes named "nelvo_pos_db" gives "nelvo_pos_db.sqlite, 4096 bytes,
    // modified " and the UTC time; without file facts the line ends in "missing".
    QString fileLine = facts.databaseName + QStringLiteral(".sqlite, ");
    if (facts.file) {
        fileLine += QString::number(facts.file->sizeBytes) + QStringLiteral(" bytes, modified ") +
                    QString::fromStdString(facts.file->modifiedAt.toUtc().toIso8601String());
    } else {
        fileLine += QStringLiteral("missing");
    }
    QString report;
    report += QStringLiteral("Nelvo POS diagnostic report\n");
    report += QStringLiteral("Generated: ") +
              QString::fromStdString(facts.generatedAt.toUtc().toIso8601String()) + QLatin1Char('\n');
    report += QStringLiteral("App version: ") + QString::fromLatin1(build::kAppVersion) + QLatin1Char('\n');
    // The platform name and system version are joined first and redacted as one string.
    report += QStringLiteral("Platform: ") +
              redactDiagnosticText(QString::fromLatin1(build::kPlatformName) + QLatin1Char(' ') +
                                   facts.operatingSystemVersion) +
              QLatin1Char('\n');
    report += QStringLiteral("Device ID: ") + deviceId + QLatin1Char('\n');
    report += QStringLiteral("Local database: locked (encrypted, key missing on this device)\n");
    report += QStringLiteral("Database file: ") + fileLine + QLatin1Char('\n');
    return report;
}

LockedDatabaseReportFacts gatherLockedDatabaseReportFacts(const QString& databaseName,
                                                          const QString& databasePath,
                                                          std::optional<QString> deviceId,
                                                          const Clock& clock) {
    LockedDatabaseReportFacts facts;
    facts.generatedAt = DateTime::now(clock).toUtc();
    facts.operatingSystemVersion =
        QSysInfo::prettyProductName() + QLatin1Char(' ') + QSysInfo::kernelVersion();
    facts.deviceId = std::move(deviceId);
    facts.databaseName = databaseName;
    const QFileInfo info(databasePath);
    // A directory at this path fails isFile(), so it leaves the facts empty and is reported as
    // missing too.
    if (info.exists() && info.isFile()) {
        // Milliseconds since the epoch do not depend on the time zone, so the local time zone of
        // lastModified() does not shift the result.
        facts.file = LockedDatabaseReportFacts::FileFacts{
            info.size(), DateTime::fromMillisecondsSinceEpoch(info.lastModified().toMSecsSinceEpoch(), true)};
    }
    return facts;
}

}  // namespace nelvo
