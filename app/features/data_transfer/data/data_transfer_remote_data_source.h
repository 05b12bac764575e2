#pragma once

#include "core/session/app_session.h"
#include "features/data_transfer/domain/import_preview.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace nelvo {

class HttpFailure;
class NelvoApiClient;

// A data transfer call that could not start or whose download failed; the message is meant for
// the user as it is.
class DataTransferError : public std::runtime_error {
public:
    explicit DataTransferError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Which field each column of the file goes into (none: the column is not imported), in the order
// of the file's columns.
using ImportColumnMapping = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The client of the service's CSV import and ZIP export. The service parses, matches and writes;
// this moves the files and decodes the preview. Every call takes the current session first and,
// without one, fails with DataTransferError "Sign in to import or export data." before sending.
class DataTransferRemoteDataSource {
public:
    using SessionReader = std::function<std::optional<AppSession>()>;

    DataTransferRemoteDataSource(std::shared_ptr<NelvoApiClient> client, SessionReader currentSession);

    // The service's dry run of importing `bytes` as `type` ("products", "customers", "suppliers").
    // A preview the service cannot match to the type's fields fails with a NelvoApiException whose
    // field errors hold "columns" and "fields".
    QCoro::Task<data_transfer::ImportPreview> preview(QByteArray bytes, QString fileName,
                                                      std::optional<ImportColumnMapping> mapping,
                                                      std::string type);
    // Commits a preview by its token.
    QCoro::Task<data_transfer::ImportResult> apply(std::string token);
    // The empty CSV of an import type, and the ZIP of all the tenant's data. Neither is retried;
    // a failed or empty answer fails with DataTransferError.
    QCoro::Task<QByteArray> importTemplate(std::string type);
    QCoro::Task<QByteArray> exportAll();

    // The text a failed download reports: the "message" of a JSON error body, else the HTTP
    // client's own message, else "The download failed.".
    static QString messageFrom(const HttpFailure& failure);

private:
    AppSession session() const;
    QCoro::Task<QByteArray> download(QString path);

    std::shared_ptr<NelvoApiClient> client_;
    SessionReader currentSession_;
};

}  // namespace nelvo
