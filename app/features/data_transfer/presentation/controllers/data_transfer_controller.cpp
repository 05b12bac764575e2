/*
 * Holds the state of one import (type, file and latest preview) and runs the import and export
 * calls through the data source. The usual order is setType(), setFile(), readPreview(), then
 * applyPreview(), which commits by the preview's token and drops the preview. changed() is emitted
 * when a preview arrives or goes. The two calls that write to the controller after waiting hold a
 * QPointer, because it may be deleted before the answer comes.
 */
#include "features/data_transfer/presentation/controllers/data_transfer_controller.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/state/state.h"
#include "features/data_transfer/data/data_transfer_providers.h"
#include "platform/files/readable_zip.h"

#include <QDateTime>
#include <QPointer>

#include <chrono>

namespace nelvo {

// Recognises a refusal that a column mapping can answer: it needs a non-empty "columns" list and a
// "fields" entry, else the result is none. Choices already sent are kept: for columns Name and
// Code with Code sent as "sku", Name opens with no field and Code with "sku".
std::optional<DataTransferColumnsToMap> dataTransferColumnsToMap(
    const NelvoApiException& failure, const std::optional<ImportColumnMapping>& sent) {
    const QStringList* columns = nullptr;
    const QStringList* fields = nullptr;
    for (const auto& [name, values] : failure.errors()) {
        if (name == QLatin1String("columns")) {
            columns = &values;
        } else if (name == QLatin1String("fields")) {
            fields = &values;
        }
    }
    if (!columns || columns->isEmpty() || !fields) {
        return std::nullopt;
    }
    DataTransferColumnsToMap ask;
    for (const QString& c : *columns) {
        data_transfer::ImportColumn column{.column = c.toStdString()};
        if (sent) {
            for (const auto& [source, field] : *sent) {
                if (source == column.column) {
                    column.field = field;
                }
            }
        }
        ask.columns.push_back(std::move(column));
    }
    for (const QString& f : *fields) {
        ask.fields.push_back(f.toStdString());
    }
    return ask;
}

DataTransferController::DataTransferController(ProviderContainer* container, QObject* parent)
    : QObject(parent), container_(container) {}

// Without a container there is no session to read, so this fails with the same message as a
// signed-out call.
std::shared_ptr<DataTransferRemoteDataSource> DataTransferController::remote() const {
    if (!container_) {
        throw DataTransferError(QStringLiteral("Sign in to import or export data."));
    }
    return container_->read(dataTransferRemoteDataSourceProvider);
}

// The file and preview belong to the old type. Both are cleared before the signal, so listeners
// see the new state.
void DataTransferController::setType(std::string type) {
    type_ = std::move(type);
    preview_.reset();
    file_.reset();
    emit changed();
}

// Emits nothing; listeners hear of the file once readPreview() has stored its preview.
void DataTransferController::setFile(ChosenFile file) {
    file_ = std::move(file);
}

// Returns none when the preview was stored or no file is chosen, and the columns to map when the
// service could not match them. Any other failure is thrown on.
QCoro::Task<std::optional<DataTransferColumnsToMap>> DataTransferController::readPreview(
    std::optional<ImportColumnMapping> mapping) {
    if (!file_) {
        co_return std::nullopt;
    }
    QPointer<DataTransferController> self(this);
    // The copy lives in the coroutine, so setType() or setFile() may change file_ during the wait.
    const ChosenFile file = *file_;
    try {
        const std::shared_ptr<DataTransferRemoteDataSource> source = remote();
        QCoro::Task<data_transfer::ImportPreview> asking =
            source->preview(file.bytes, file.name, mapping, type_);
        data_transfer::ImportPreview answer = co_await std::move(asking);
        if (self) {
            self->preview_ = std::move(answer);
            emit self->changed();
        }
    } catch (const NelvoApiException& e) {
        std::optional<DataTransferColumnsToMap> ask = dataTransferColumnsToMap(e, mapping);
        if (!ask) {
            throw;
        }
        // Keeps the original failure with the question, so the caller can still report it.
        // current_exception() has it only inside this handler.
        ask->error = std::current_exception();
        co_return ask;
    }
    co_return std::nullopt;
}

QCoro::Task<data_transfer::ImportResult> DataTransferController::applyPreview() {
    QPointer<DataTransferController> self(this);
    // Without a preview the token is empty, and apply() refuses it before sending.
    const std::string token = preview_ ? preview_->token : std::string();
    const std::shared_ptr<DataTransferRemoteDataSource> source = remote();
    QCoro::Task<data_transfer::ImportResult> applying = source->apply(token);
    data_transfer::ImportResult result = co_await std::move(applying);
    // Reached only after a successful commit; a failure throws above and leaves the preview in
    // place.
    if (self) {
        self->preview_.reset();
        emit self->changed();
    }
    co_return result;
}

QCoro::Task<QByteArray> DataTransferController::importTemplate(std::string type) {
    // Holding the shared pointer in the coroutine keeps the data source alive until the download
    // ends.
    const std::shared_ptr<DataTransferRemoteDataSource> source = remote();
    QCoro::Task<QByteArray> downloading = source->importTemplate(std::move(type));
    co_return co_await std::move(downloading);
}

QCoro::Task<QByteArray> DataTransferController::exportArchive(QString notArchive) {
    const std::shared_ptr<DataTransferRemoteDataSource> source = remote();
    QCoro::Task<QByteArray> downloading = source->exportAll();
    QByteArray bytes = co_await std::move(downloading);
    // An answer that arrives but is no readable ZIP, such as an error page, fails with the
    // caller's text instead of being handed over as an export.
    if (!isReadableZipArchive(bytes)) {
        throw DataTransferError(notArchive);
    }
    co_return bytes;
}

// The stamp is local time to the minute: an export at 14:05 ends in "-1405.zip", and two within
// the same minute get the same name.
QString DataTransferController::exportFileName() const {
    const Clock* clock = container_ ? container_->read(dataTransferClockProvider) : &SystemClock::shared();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(clock->now().time_since_epoch());
    const QString stamp =
        QDateTime::fromMSecsSinceEpoch(ms.count()).toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmm"));
    return QStringLiteral("nelvo-data-") + stamp + QStringLiteral(".zip");
}

}  // namespace nelvo
