/*
 * Talks to the document endpoints of the API: it reads a list, a summary or one document, and
 * pushes commands. Each request follows the same path: await the session's `ApiCall` from the auth
 * source, send one request through the client, then decode the JSON answer into domain types.
 * Nothing fetched is kept here, so storing the results is up to the caller.
 */
#include "features/documents/data/datasources/documents_remote_data_source.h"

#include "core/json/json_api_read.h"
#include "core/json/json_member.h"
#include "core/json/paged_list_items.h"
#include "core/network/api_path.h"
#include "core/network/nelvo_api_client.h"
#include "core/text/unicode_trim.h"
#include "features/auth/auth.h"
#include "features/documents/domain/models/document_command_wire.h"

namespace nelvo {

namespace {

// An absent value and an empty one are treated alike: the key is left out instead of being sent
// blank. A `branchId` of "" therefore gives a query without `branch_id`.
void addFilter(Json& query, const char* key, const std::optional<std::string>& value) {
    if (value && !value->empty()) {
        query[key] = *value;
    }
}

Json listQuery(const DocumentRemoteQuery& filters) {
    Json query = Json::object();
    query["store_id"] = filters.storeId;
    addFilter(query, "branch_id", filters.branchId);
    // Trimmed before the emptiness check, so a search of only spaces sends no `q`, and "  INV 7 "
    // is sent as "INV 7".
    const std::string search(trimUnicodeWhitespace(filters.search));
    if (!search.empty()) {
        query["q"] = search;
    }
    addFilter(query, "document_type", filters.documentType);
    addFilter(query, "status", filters.status);
    addFilter(query, "customer_id", filters.customerId);
    // No page number goes with the size, so a fetch is a single request for one page.
    query["per_page"] = DocumentsRemoteDataSource::kPageSize;
    return query;
}

// Search text, document type and status are not passed on, so the summary does not narrow with
// those filters even when the list does.
Json summaryQuery(const DocumentRemoteQuery& filters) {
    Json query = Json::object();
    query["store_id"] = filters.storeId;
    addFilter(query, "branch_id", filters.branchId);
    addFilter(query, "customer_id", filters.customerId);
    return query;
}

// Returns a reference into `answer`, or to the shared static value when there is no "data" member.
// The caller must keep `answer` in a named variable while it uses the result; a temporary would
// leave the reference dangling.
const Json& answerData(const Json& answer) {
    const Json* data = findJsonMember(json_api::objectOrEmpty(answer), "data");
    static const Json none;
    return data != nullptr ? *data : none;
}

}  // namespace

DocumentsRemoteDataSource::DocumentsRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                                     std::shared_ptr<AuthLocalDataSource> auth,
                                                     const Clock& clock)
    : client_(std::move(client)), auth_(std::move(auth)), clock_(clock) {}

QCoro::Task<std::vector<CommercialDocumentRecord>> DocumentsRemoteDataSource::fetchDocuments(
    DocumentRemoteQuery query) {
    // This copy of the shared pointer lives in the coroutine frame, so the client stays alive
    // across the suspensions below.
    auto client = client_;
    QCoro::Task<ApiCall> session = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(session);
    QCoro::Task<std::shared_ptr<const ParsedJson>> getting =
        client->getParsedJson(QStringLiteral("documents"), call, listQuery(query));
    const std::shared_ptr<const ParsedJson> answer = co_await std::move(getting);
    // A malformed list is a failed read: read as no documents, it would be stored over the shop's.
    co_return decodeListAnswer(*answer, "documents", CommercialDocumentRecord::fromApi);
}

QCoro::Task<DocumentSummarySnapshot> DocumentsRemoteDataSource::fetchSummary(DocumentRemoteQuery query) {
    auto client = client_;
    QCoro::Task<ApiCall> session = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(session);
    QCoro::Task<Json> getting =
        client->getJson(QStringLiteral("documents/summary"), call, summaryQuery(query));
    const Json answer = co_await std::move(getting);
    co_return DocumentSummarySnapshot::fromApi(json_api::objectOrEmpty(answerData(answer)));
}

QCoro::Task<CommercialDocumentRecord> DocumentsRemoteDataSource::fetchDocument(std::string documentId) {
    auto client = client_;
    QCoro::Task<ApiCall> session = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(session);
    // The id is one encoded segment, so an id holding "/" or "?" cannot reach another endpoint.
    const QString path = apiPath(u"documents/{}", {QString::fromStdString(documentId)});
    QCoro::Task<Json> getting = client->getJson(path, call);
    const Json answer = co_await std::move(getting);
    co_return CommercialDocumentRecord::fromApi(json_api::objectOrEmpty(answerData(answer)));
}

QCoro::Task<std::vector<DocumentCommandAckRecord>> DocumentsRemoteDataSource::pushCommands(
    std::vector<DocumentCommandEnvelope> commands) {
    // With nothing to push, neither the session nor the network is touched.
    if (commands.empty()) {
        co_return std::vector<DocumentCommandAckRecord>{};
    }
    auto client = client_;
    QCoro::Task<ApiCall> session = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(session);
    QCoro::Task<Json> posting =
        client->postJson(QStringLiteral("sync/commands/push"), documentCommandPushBody(commands), call);
    const Json answer = co_await std::move(posting);
    // The clock is read after the answer has arrived, so the time given to the acknowledgements is
    // that of receipt, not of sending, and one value serves the whole batch.
    co_return documentCommandAcksFromAnswer(answer, DateTime::now(clock_));
}

}  // namespace nelvo
