/*
 * Turns each drawer action into one service call and its answer into CashSessionView values. A
 * method first takes the session, then builds the path and the query or body, and awaits the
 * client; the writes share writtenSession for reading the answer. Opening, movements and closing
 * also draw a client reference and go through postReferenced, which settles it, so a repeat after
 * a lost answer carries the same one. The session is copied at the start of a call and does not
 * change while that call waits.
 */
#include "features/cash_drawer/data/cash_drawer_remote_data_source.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "core/json/json_member.h"
#include "core/json/json_text.h"
#include "core/json/paged_list_items.h"
#include "core/network/api_path.h"
#include "core/network/nelvo_api_client.h"

#include <QString>

#include <stdexcept>

namespace nelvo {
namespace {

ApiCall callOf(const AppSession& session) {
    return {QString::fromStdString(session.token),
            session.tenant ? QString::fromStdString(session.tenant->code) : QString()};
}

// The branch query of the reads: only for a session whose branch has an id.
void addBranch(Json& query, const AppSession& session) {
    if (session.branch && !session.branch->id.empty()) {
        query["branch_id"] = session.branch->id;
    }
}

// The tail joins the pattern before the id is filled in: "/close" gives "cash-sessions/{}/close",
// so only the id goes through apiPath's placeholder.
QString sessionPath(const std::string& sessionId, QStringView tail) {
    return apiPath(QStringLiteral("cash-sessions/{}").append(tail), {QString::fromStdString(sessionId)});
}

const Json* dataOf(const Json& answer) {
    return findJsonMember(answer, "data");
}

// The session a write answers with: "data" must be an object.
CashSessionView writtenSession(const Json& answer) {
    const Json* data = dataOf(answer);
    if (data == nullptr || !data->is_object()) {
        throw JsonDecodeError("data", std::string("must be an object, found ") +
                                          std::string(data == nullptr ? "nothing" : jsonKindName(*data)));
    }
    try {
        return CashSessionView::fromJson(*data);
    } catch (const JsonDecodeError& error) {
        // Puts "data" around the field named by the inner error, so a missing id is reported at
        // its place in the whole answer.
        throw error.within("data");
    }
}

std::string trimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

}  // namespace

CashDrawerRemoteDataSource::CashDrawerRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                                       SessionReader session,
                                                       CashRequestReferences references)
    : client_(std::move(client)),
      session_(std::move(session)),
      references_(std::make_shared<CashRequestReferences>(std::move(references))) {}

AppSession CashDrawerRemoteDataSource::session() const {
    // An empty reader counts as no session, since calling an empty std::function would throw
    // std::bad_function_call instead of the sign-in message.
    std::optional<AppSession> current = session_ ? session_() : std::nullopt;
    if (!current) {
        throw std::runtime_error("Sign in to use the cash drawer.");
    }
    return *current;
}

// The reference must already be in the body; the separate argument only tells settle which request
// has ended.
QCoro::Task<Json> CashDrawerRemoteDataSource::postReferenced(QString path, Json body, std::string reference) {
    const AppSession signedIn = session();
    // Held by the coroutine itself, because the code after co_await runs later and must not need
    // this object to reach the references.
    std::shared_ptr<CashRequestReferences> references = references_;
    try {
        QCoro::Task<Json> posting = client_->postJson(std::move(path), std::move(body), callOf(signedIn));
        Json answer = co_await std::move(posting);
        references->settle(reference, true);
        co_return answer;
    } catch (const NelvoApiException& error) {
        // No status: no answer came, so the service may have done it; keep the reference.
        references->settle(reference, error.statusCode().has_value());
        throw;
    } catch (...) {
        // Other exceptions count as answered, so the next identical request draws a new reference.
        references->settle(reference, true);
        throw;
    }
}

QCoro::Task<std::optional<CashSessionView>> CashDrawerRemoteDataSource::current() {
    const AppSession signedIn = session();
    Json query = Json::object();
    addBranch(query, signedIn);
    QCoro::Task<Json> asking =
        client_->getJson(QStringLiteral("cash-sessions/current"), callOf(signedIn), std::move(query));
    const Json answer = co_await std::move(asking);
    const Json* data = dataOf(answer);
    // Null or absent "data" means that no session is open, which is a normal answer here, while
    // writtenSession treats it as an error.
    if (data == nullptr || !data->is_object()) {
        co_return std::nullopt;
    }
    co_return CashSessionView::fromJson(*data);
}

QCoro::Task<std::vector<CashSessionView>> CashDrawerRemoteDataSource::pendingReviews() {
    const AppSession signedIn = session();
    Json query = Json::object();
    query["status"] = "closed";
    query["review_status"] = "pending";
    addBranch(query, signedIn);
    QCoro::Task<std::shared_ptr<const ParsedJson>> asking =
        client_->getParsedJson(QStringLiteral("cash-sessions"), callOf(signedIn), std::move(query));
    const std::shared_ptr<const ParsedJson> answer = co_await std::move(asking);
    // A malformed list is a failed read, never "nothing waits for review".
    co_return decodeListAnswer(*answer, "cash-sessions", CashSessionView::fromJson);
}

QCoro::Task<CashSessionView> CashDrawerRemoteDataSource::open(double openingFloat) {
    const AppSession signedIn = session();
    Json body = Json::object();
    if (signedIn.store) {
        body["store_id"] = signedIn.store->id;
    }
    if (signedIn.branch) {
        body["branch_id"] = signedIn.branch->id;
    }
    body["opening_float"] = openingFloat;
    // The key holds the values that make this opening distinct: store "s1" and branch "b2" give
    // "open|s1|b2|" followed by the amount. Trying again with another float therefore gets a new
    // reference.
    std::string reference = references_->referenceFor(
        "open|" + (signedIn.store ? signedIn.store->id : std::string()) + '|' +
        (signedIn.branch ? signedIn.branch->id : std::string()) + '|' + formatDouble(openingFloat));
    body["client_reference"] = reference;
    QCoro::Task<Json> posting = postReferenced(QStringLiteral("cash-sessions"), std::move(body), reference);
    co_return writtenSession(co_await std::move(posting));
}

QCoro::Task<CashSessionView> CashDrawerRemoteDataSource::recordMovement(std::string sessionId,
                                                                        std::string type, double amount,
                                                                        std::string reason) {
    // Called only for its exception: without a session the method ends here, before a reference is
    // drawn. postReferenced reads the session it sends with.
    [[maybe_unused]] const AppSession signedIn = session();
    QString path = sessionPath(sessionId, u"/movements");
    // Trimming comes before the key is built, so " change " and "change" count as the same request
    // and share a reference after a lost answer.
    const std::string note = trimmed(reason);
    Json body = Json::object();
    body["type"] = type;
    body["amount"] = amount;
    if (!note.empty()) {
        body["reason"] = note;
    }
    std::string reference = references_->referenceFor("movement|" + sessionId + '|' + type + '|' +
                                                      formatDouble(amount) + '|' + note);
    body["client_reference"] = reference;
    QCoro::Task<Json> posting = postReferenced(std::move(path), std::move(body), reference);
    co_return writtenSession(co_await std::move(posting));
}

QCoro::Task<CashSessionView> CashDrawerRemoteDataSource::close(std::string sessionId, double countedCash) {
    [[maybe_unused]] const AppSession signedIn = session();
    QString path = sessionPath(sessionId, u"/close");
    Json body = Json::object();
    body["counted_cash"] = countedCash;
    // A recount changes the key, so closing the same session with 120 after an unanswered attempt
    // with 100 goes out under a new reference.
    std::string reference = references_->referenceFor("close|" + sessionId + '|' + formatDouble(countedCash));
    body["client_reference"] = reference;
    QCoro::Task<Json> posting = postReferenced(std::move(path), std::move(body), reference);
    co_return writtenSession(co_await std::move(posting));
}

// Goes straight to the client without a reference, so it neither reuses nor clears one held for
// another write. The note is sent even when trimming leaves it empty.
QCoro::Task<CashSessionView> CashDrawerRemoteDataSource::approveVariance(std::string sessionId,
                                                                         std::string note) {
    const AppSession signedIn = session();
    QString path = sessionPath(sessionId, u"/approve-variance");
    Json body = Json::object();
    body["note"] = trimmed(note);
    QCoro::Task<Json> posting = client_->postJson(std::move(path), std::move(body), callOf(signedIn));
    co_return writtenSession(co_await std::move(posting));
}

}  // namespace nelvo
