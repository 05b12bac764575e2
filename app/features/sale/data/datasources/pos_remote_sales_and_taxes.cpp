/*
 * Sends the tax profile, sale and store logo requests of the remote data source. A method builds
 * its path from its own by-value arguments, obtains the session's call, awaits one request and
 * hands back what it reads from the answer. Saving a tax profile leaves the session, verb dispatch
 * and decoding to sendReadingData, and the tax profile list goes through fetchStoreList. Sale
 * answers are returned as raw JSON, for the caller to decode.
 */
#include "features/sale/data/datasources/pos_remote_data_source.h"

#include "core/network/api_path.h"
#include "core/network/nelvo_api_client.h"
#include "features/sale/data/datasources/remote_data_call.h"
#include "core/network/service_answer.h"
#include "core/value/mapped.h"

namespace nelvo {
namespace {

QString saleAction(const char16_t* pattern, const std::string& saleId) {
    return apiPath(pattern, {QString::fromStdString(saleId)});
}

}  // namespace

QCoro::Task<std::vector<PosTaxProfile>> PosRemoteDataSource::fetchTaxProfiles(std::string storeId) {
    QCoro::Task<std::vector<Json>> fetching =
        fetchStoreList(QStringLiteral("tax-profiles"), std::move(storeId));
    const std::vector<Json> items = co_await std::move(fetching);
    co_return mapped(items, &PosTaxProfile::fromApi);
}

// The path and the verb are both chosen from profileId and have to agree: without an id the
// profile is created by POST, with one it is replaced by PUT. Only the presence of the optional
// counts for the verb, so an id holding an empty string still selects PUT.
QCoro::Task<PosTaxProfile> PosRemoteDataSource::saveTaxProfile(Json body,
                                                               std::optional<std::string> profileId) {
    const QString path = recordPath(u"tax-profiles", profileId);
    co_return co_await sendReadingData(*this, saveVerb(profileId), path, std::move(body),
                                       &PosTaxProfile::fromApi);
}

QCoro::Task<void> PosRemoteDataSource::deleteTaxProfile(std::string profileId) {
    const QString path = recordPath(u"tax-profiles", profileId);
    const ApiCall call = co_await sessionCall();
    QCoro::Task<Json> deleting = client_->deleteJson(path, call);
    // The answer's content is not used, but the await is what makes deletion finish before this
    // task does and carries an exception from the request to the caller.
    co_await std::move(deleting);
}

QCoro::Task<Json> PosRemoteDataSource::fetchSale(std::string saleId) {
    const QString path = saleAction(u"sales/{}", saleId);
    const ApiCall call = co_await sessionCall();
    QCoro::Task<Json> fetching = client_->getJson(path, call);
    const Json answer = co_await std::move(fetching);
    co_return dataObject(answer);
}

// Unlike voidSale, this passes the request's commandId to postJson as a separate argument beside
// the body.
QCoro::Task<Json> PosRemoteDataSource::refundSale(SaleRefundRequest request) {
    const QString path = saleAction(u"sales/{}/refund", request.saleId);
    const ApiCall call = co_await sessionCall();
    QCoro::Task<Json> posting =
        client_->postJson(path, request.body(), call, QString::fromStdString(request.commandId));
    const Json answer = co_await std::move(posting);
    co_return dataObject(answer);
}

QCoro::Task<Json> PosRemoteDataSource::voidSale(std::string reason, std::string saleId) {
    const QString path = saleAction(u"sales/{}/void", saleId);
    const ApiCall call = co_await sessionCall();
    QCoro::Task<Json> posting = client_->postJson(path, Json{{"reason", std::move(reason)}}, call);
    const Json answer = co_await std::move(posting);
    co_return dataObject(answer);
}

QCoro::Task<std::string> PosRemoteDataSource::uploadStoreLogo(QByteArray bytes, QString fileName,
                                                              std::string storeId) {
    const QString path = apiPath(u"stores/{}/logo", {QString::fromStdString(storeId)});
    const ApiCall call = co_await sessionCall();
    MultipartForm form;
    form.addFile(QStringLiteral("logo"), std::move(bytes), fileName);
    QCoro::Task<Json> posting = client_->postMultipart(path, std::move(form), call);
    const Json answer = co_await std::move(posting);
    // The whole answer goes to absoluteMediaUrl, not its data object as in the sale methods.
    co_return absoluteMediaUrl(answer);
}

}  // namespace nelvo
