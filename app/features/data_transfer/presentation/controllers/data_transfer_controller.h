#pragma once

#include "features/data_transfer/data/data_transfer_remote_data_source.h"
#include "features/data_transfer/domain/import_preview.h"
#include "platform/files/open_file_dialog.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class NelvoApiException;
class ProviderContainer;

// The service could not match a file's columns to the import type's fields: the columns it found,
// each with the field the mapping last sent gave it, and the fields they may go to.
struct DataTransferColumnsToMap {
    std::vector<data_transfer::ImportColumn> columns;
    std::vector<std::string> fields;
    // The service's refusal, for the user to read before mapping.
    std::exception_ptr error;
};

// The columns to map when a failed preview names both the file's columns and the fields; none for
// any other failure.
std::optional<DataTransferColumnsToMap> dataTransferColumnsToMap(
    const NelvoApiException& failure, const std::optional<ImportColumnMapping>& sent);

// The data transfer page's state and service calls: the import type, the chosen file and the
// service's preview of it, and the template and export downloads. A change of type drops the file
// and its preview; so does applying the preview. Failures reach the caller.
class DataTransferController final : public QObject {
    Q_OBJECT
public:
    explicit DataTransferController(ProviderContainer* container, QObject* parent = nullptr);

    const std::string& type() const { return type_; }
    const std::optional<data_transfer::ImportPreview>& preview() const { return preview_; }
    void setType(std::string type);
    void setFile(ChosenFile file);

    // The service's dry run of the chosen file (nothing without one). The columns to map when the
    // service could not match them; none once the preview is shown.
    QCoro::Task<std::optional<DataTransferColumnsToMap>> readPreview(
        std::optional<ImportColumnMapping> mapping);
    QCoro::Task<data_transfer::ImportResult> applyPreview();
    QCoro::Task<QByteArray> importTemplate(std::string type);
    // The archive of all the business's data; anything that does not open as one fails with
    // DataTransferError `notArchive`, so it is never saved.
    QCoro::Task<QByteArray> exportArchive(QString notArchive);
    // "nelvo-data-<local yyyyMMdd-HHmm>.zip" for now.
    QString exportFileName() const;

signals:
    void changed();

private:
    std::shared_ptr<DataTransferRemoteDataSource> remote() const;

    ProviderContainer* container_;
    std::string type_ = "products";
    std::optional<data_transfer::ImportPreview> preview_;
    std::optional<ChosenFile> file_;
};

}  // namespace nelvo
