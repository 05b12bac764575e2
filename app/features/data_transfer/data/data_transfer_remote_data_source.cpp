/*
 * Turns import and export requests into calls to the service, and its answers into domain objects
 * or raw bytes. Each request takes a snapshot of the session before anything is sent, and
 * callFor() passes that snapshot's token and tenant code along. JSON answers are unwrapped by
 * dataObject() and decoded by the domain types. Both downloads go through download(), the one
 * place that turns an HttpFailure into a DataTransferError; failures of the preview and commit
 * calls reach the caller as the client threw them.
 */
#include "features/data_transfer/data/data_transfer_remote_data_source.h"

#include "core/json/json_text.h"
#include "core/network/api_path.h"
#include "core/network/http_failure.h"
#include "core/network/multipart_form.h"
#include "core/network/nelvo_api_client.h"

#include <QStringDecoder>

#include <algorithm>
#include <stdexcept>

namespace nelvo {
namespace {

const QString kDownloadFailed = QStringLiteral("The download failed.");

// A session without a tenant sends an empty tenant code rather than failing.
ApiCall callFor(const AppSession& session) {
    return ApiCall{.token = QString::fromStdString(session.token),
                   .tenantCode = session.tenant ? QString::fromStdString(session.tenant->code) : QString()};
}

// The match is exact, case included: "products" passes, "Products" throws. Callers run it before
// the type goes into a form or a URL path.
void requireImportType(const std::string& type) {
    const auto& types = data_transfer::importTypes();
    if (std::find(types.begin(), types.end(), type) == types.end()) {
        throw std::invalid_argument("Unknown import type: " + type);
    }
}

// The result points into `answer`, so callers keep the answer in a local until decoding is done. A
// missing "data", or one that is not an object, throws.
const Json& dataObject(const Json& answer) {
    const auto it = answer.find("data");
    if (it == answer.end() || !it->is_object()) {
        throw DataTransferError(QStringLiteral("The service's answer holds no data."));
    }
    return *it;
}

}  // namespace

DataTransferRemoteDataSource::DataTransferRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                                           SessionReader currentSession)
    : client_(std::move(client)), currentSession_(std::move(currentSession)) {}

// An empty reader counts as signed out, the same as a reader that returns no session.
AppSession DataTransferRemoteDataSource::session() const {
    std::optional<AppSession> current = currentSession_ ? currentSession_() : std::nullopt;
    if (!current) {
        throw DataTransferError(QStringLiteral("Sign in to import or export data."));
    }
    return std::move(*current);
}

QCoro::Task<data_transfer::ImportPreview> DataTransferRemoteDataSource::preview(
    QByteArray bytes, QString fileName, std::optional<ImportColumnMapping> mapping, std::string type) {
    const AppSession current = session();
    requireImportType(type);
    MultipartForm form;
    form.addField(QStringLiteral("type"), QString::fromStdString(type));
    if (current.store) {
        form.addField(QStringLiteral("store_id"), QString::fromStdString(current.store->id));
    }
    if (current.branch) {
        form.addField(QStringLiteral("branch_id"), QString::fromStdString(current.branch->id));
    }
    form.addFile(QStringLiteral("file"), std::move(bytes), fileName);
    if (mapping) {
        Json chosen = Json::object();
        // A column that is not imported is still sent, with an empty text: Name to "name" and Note
        // to none becomes {"Name":"name","Note":""}. Without any mapping the form has no "mapping"
        // field at all.
        for (const auto& [column, field] : *mapping) {
            chosen[column] = field.value_or(std::string());
        }
        form.addField(QStringLiteral("mapping"), QString::fromStdString(storedJsonText(chosen)));
    }
    QCoro::Task<Json> sending = client_->postMultipart(QStringLiteral("data-transfer/imports/preview"),
                                                       std::move(form), callFor(current));
    const Json answer = co_await std::move(sending);
    co_return data_transfer::ImportPreview::fromApi(dataObject(answer));
}

QCoro::Task<data_transfer::ImportResult> DataTransferRemoteDataSource::apply(std::string token) {
    const AppSession current = session();
    // An empty token would leave a gap in the commit path. The session is checked first, so a
    // signed-out user is told to sign in rather than that the preview is missing.
    if (token.empty()) {
        throw DataTransferError(QStringLiteral("There is no preview to apply."));
    }
    QString path = apiPath(u"data-transfer/imports/{}/commit", {QString::fromStdString(token)});
    QCoro::Task<Json> sending = client_->postJson(std::move(path), nullptr, callFor(current));
    const Json answer = co_await std::move(sending);
    co_return data_transfer::ImportResult::fromApi(dataObject(answer));
}

// The session is asked for here only to fail early: signed out wins over an unknown type.
// download() then takes its own snapshot for the call itself.
QCoro::Task<QByteArray> DataTransferRemoteDataSource::importTemplate(std::string type) {
    (void)session();
    requireImportType(type);
    QCoro::Task<QByteArray> downloading =
        download(apiPath(u"data-transfer/imports/{}/template", {QString::fromStdString(type)}));
    co_return co_await std::move(downloading);
}

QCoro::Task<QByteArray> DataTransferRemoteDataSource::exportAll() {
    QCoro::Task<QByteArray> downloading = download(QStringLiteral("data-transfer/export"));
    co_return co_await std::move(downloading);
}

// Only HttpFailure is translated; any other exception passes through unchanged.
QCoro::Task<QByteArray> DataTransferRemoteDataSource::download(QString path) {
    const AppSession current = session();
    QByteArray bytes;
    try {
        QCoro::Task<QByteArray> downloading = client_->downloadBytes(std::move(path), callFor(current));
        bytes = co_await std::move(downloading);
    } catch (const HttpFailure& failure) {
        throw DataTransferError(messageFrom(failure));
    }
    // An empty file saved as if it were the export would hide a failure from the user.
    if (bytes.isEmpty()) {
        throw DataTransferError(kDownloadFailed);
    }
    co_return bytes;
}

// Falls through step by step: a body of {"message":"Too large"} gives "Too large", while
// {"message":5}, a JSON list or a body that is not UTF-8 gives the client's own message.
QString DataTransferRemoteDataSource::messageFrom(const HttpFailure& failure) {
    if (failure.response() && !failure.response()->body.isEmpty()) {
        const QByteArray& body = failure.response()->body;
        QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // decode() returns a lazy proxy, and storing it as a QString is what runs the conversion.
        // With `auto` here, hasError() would be asked before a single byte was decoded.
        const QString text = strict.decode(body);
        if (!strict.hasError()) {
            const std::optional<Json> parsed = tryParseJson(std::string_view(body.constData(), body.size()));
            if (parsed && parsed->is_object()) {
                const auto message = parsed->find("message");
                if (message != parsed->end() && message->is_string()) {
                    return QString::fromStdString(message->get<std::string>());
                }
            }
        }
    }
    if (!failure.message().isEmpty()) {
        return failure.message();
    }
    return kDownloadFailed;
}

}  // namespace nelvo
