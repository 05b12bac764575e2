/*
 * Sends catalogue changes to the service and reads its answers into models. Most methods only
 * choose a path and a verb and leave the session, the request and the decoding to sendReadingData;
 * the JSON bodies are passed on as the caller built them. Deletion, media upload and the external
 * product lookups ask for the session themselves and talk to client_ directly. Nothing here writes
 * to the local database, so callers have to store the results themselves.
 */
#include "features/sale/data/datasources/pos_remote_data_source.h"

#include "core/json/paged_list_items.h"

#include "core/network/api_path.h"
#include "core/network/nelvo_api_client.h"
#include "core/network/server_media_url.h"
#include "core/network/service_answer.h"
#include "core/value/mapped.h"
#include "features/sale/data/datasources/remote_data_call.h"

namespace nelvo {

namespace {

// Converts the string type and nothing more. The id still has to go through apiPath and must not
// be joined into a path by hand.
QString segment(const std::string& id) {
    return QString::fromStdString(id);
}

}  // namespace

std::string PosRemoteDataSource::absoluteMediaUrl(const Json& answer) const {
    // The object and key checks must come before the lookup, because indexing a const value cannot
    // create a missing key. The pointer refers into answer and is used only while that lives.
    const Json* url = answer.is_object() && answer.contains("url") ? &answer["url"] : nullptr;
    const std::optional<QString> text =
        url && url->is_string() ? std::optional<QString>(QString::fromStdString(url->get<std::string>()))
                                : std::nullopt;
    const std::optional<QString> absolute = resolveServerMediaUrl(text, client_->httpClient()->baseUrl());
    // Without an absolute form the text is returned as it came. A missing url, or one that is not
    // a string such as {"url": 5}, then gives an empty string.
    return absolute ? absolute->toStdString() : text.value_or(QString()).toStdString();
}

QCoro::Task<PosProduct> PosRemoteDataSource::saveProduct(Json payload, std::optional<std::string> productId) {
    // recordPath and saveVerb must be given the same optional id, so that path and verb agree on
    // whether a record is created or updated.
    const QString path = recordPath(u"products", productId);
    co_return co_await sendReadingData(*this, saveVerb(productId), path, std::move(payload),
                                       &PosProduct::fromApi);
}

QCoro::Task<void> PosRemoteDataSource::deleteProduct(std::string productId) {
    const QString path = apiPath(u"products/{}", {segment(productId)});
    const ApiCall call = co_await sessionCall();
    QCoro::Task<Json> deleting = client_->deleteJson(path, call);
    // The answer's content is not used; the await is there to wait for the request and to pass on
    // its failure. The local copy is removed separately, by PosLocalDataSource::deleteProduct.
    co_await std::move(deleting);
}

QCoro::Task<std::string> PosRemoteDataSource::uploadProductMedia(QByteArray bytes, QString fileName,
                                                                 std::string productId,
                                                                 std::string mediaType) {
    const QString path = apiPath(u"products/{}/media", {segment(productId)});
    const ApiCall call = co_await sessionCall();
    MultipartForm form;
    // The file part is named "image" whatever the media type is; the type travels in its own
    // field.
    form.addFile(QStringLiteral("image"), std::move(bytes), fileName);
    form.addField(QStringLiteral("type"), QString::fromStdString(mediaType));
    QCoro::Task<Json> posting = client_->postMultipart(path, std::move(form), call);
    const Json answer = co_await std::move(posting);
    // This answer carries its url at the top level, so it is not unwrapped with dataObject.
    co_return absoluteMediaUrl(answer);
}

QCoro::Task<PosCustomer> PosRemoteDataSource::saveCustomer(std::optional<std::string> customerId,
                                                           Json payload) {
    const QString path = recordPath(u"customers", customerId);
    co_return co_await sendReadingData(*this, saveVerb(customerId), path, std::move(payload),
                                       &PosCustomer::fromApi);
}

QCoro::Task<PosBarcode> PosRemoteDataSource::archiveProductBarcode(std::string barcodeId,
                                                                   bool deactivateOnly) {
    // Deactivating and archiving are separate endpoints, and the flag picks one of them, never
    // both.
    const QString path = deactivateOnly ? apiPath(u"barcodes/{}/deactivate", {segment(barcodeId)})
                                        : apiPath(u"barcodes/{}/archive", {segment(barcodeId)});
    // The path already says what is to be done, so the body is an empty object.
    co_return co_await sendReadingData(*this, WriteVerb::patch, path, Json::object(), &PosBarcode::fromApi);
}

QCoro::Task<PosBarcode> PosRemoteDataSource::createProductBarcode(Json body, std::string productId) {
    const QString path = apiPath(u"products/{}/barcodes", {segment(productId)});
    co_return co_await sendReadingData(*this, WriteVerb::post, path, std::move(body), &PosBarcode::fromApi);
}

QCoro::Task<PosBarcode> PosRemoteDataSource::generateProductBarcode(Json body, std::string productId) {
    // For product p1 this gives products/p1/barcodes/generate, one step below the path that
    // createProductBarcode posts to.
    const QString path = apiPath(u"products/{}/barcodes/generate", {segment(productId)});
    co_return co_await sendReadingData(*this, WriteVerb::post, path, std::move(body), &PosBarcode::fromApi);
}

QCoro::Task<PosBarcodeBulkGenerateResult> PosRemoteDataSource::bulkGenerateMissingBarcodes(Json body) {
    // The path names neither store nor product, so whatever limits the run has to be in the body.
    const QString path = QStringLiteral("barcodes/bulk-generate-missing");
    co_return co_await sendReadingData(*this, WriteVerb::post, path, std::move(body),
                                       &PosBarcodeBulkGenerateResult::fromApi);
}

QCoro::Task<PosPackagingLevel> PosRemoteDataSource::createPackagingLevel(Json body, std::string productId) {
    // A new level is addressed through its product, because it has no id of its own yet.
    const QString path = apiPath(u"products/{}/packaging-levels", {segment(productId)});
    co_return co_await sendReadingData(*this, WriteVerb::post, path, std::move(body),
                                       &PosPackagingLevel::fromApi);
}

QCoro::Task<PosPackagingLevel> PosRemoteDataSource::updatePackagingLevel(std::string packagingLevelId,
                                                                         Json body) {
    // An existing level is addressed by its own id, so the product's id is not needed. The verb is
    // always PUT, as there is no create case here.
    const QString path = apiPath(u"packaging-levels/{}", {segment(packagingLevelId)});
    co_return co_await sendReadingData(*this, WriteVerb::put, path, std::move(body),
                                       &PosPackagingLevel::fromApi);
}

QCoro::Task<PosBarcodeGenerationRule> PosRemoteDataSource::saveBarcodeGenerationRule(
    Json body, std::optional<std::string> ruleId) {
    // As in saveProduct, the presence of ruleId decides both path and verb.
    const QString path = recordPath(u"barcode-generation-rules", ruleId);
    co_return co_await sendReadingData(*this, saveVerb(ruleId), path, std::move(body),
                                       &PosBarcodeGenerationRule::fromApi);
}

QCoro::Task<PosBarcodeLabelTemplate> PosRemoteDataSource::saveBarcodeLabelTemplate(
    Json body, std::optional<std::string> templateId) {
    // templateId must reach both helpers unchanged; an id in only one of them would pair a create
    // verb with a record's path, or the reverse.
    const QString path = recordPath(u"barcode-label-templates", templateId);
    co_return co_await sendReadingData(*this, saveVerb(templateId), path, std::move(body),
                                       &PosBarcodeLabelTemplate::fromApi);
}

QCoro::Task<std::vector<ExternalProductSuggestion>> PosRemoteDataSource::fetchExternalProductSuggestions(
    std::string query, int limit) {
    const ApiCall call = co_await sessionCall();
    QCoro::Task<std::shared_ptr<const ParsedJson>> fetching =
        client_->getParsedJson(QStringLiteral("catalog/products/external-search"), call,
                               Json{{"q", std::move(query)}, {"limit", limit}});
    // The shared pointer keeps the parsed answer alive while its list is read and mapped below.
    const std::shared_ptr<const ParsedJson> answer = co_await std::move(fetching);
    co_return mapped(readListAnswer(*answer, "catalog/products/external-search"),
                     &ExternalProductSuggestion::fromApi);
}

QCoro::Task<ExternalProductInfo> PosRemoteDataSource::fetchExternalProductInfo(std::string code) {
    // The code is free text from outside, so it has to stay one segment: a code such as 12/34 must
    // not turn into two path steps.
    const QString path = apiPath(u"catalog/products/external-lookup/{}", {segment(code)});
    const ApiCall call = co_await sessionCall();
    QCoro::Task<Json> fetching = client_->getJson(path, call);
    const Json answer = co_await std::move(fetching);
    // Unlike the suggestions, which are a list, this answer is a single record under "data".
    co_return ExternalProductInfo::fromApi(dataObject(answer));
}

}  // namespace nelvo
