/*
 * Turns staff, role and permission operations into requests to the service and returns the JSON it
 * answers. The endpoint methods build a path with a query or body and hand it to a small set of
 * private senders, which first obtain the session's call data and then await the client. No result
 * is cached between calls. The coroutines reach the client and the session store through this
 * object, so it must stay alive until their tasks have finished.
 */
#include "features/staff/data/staff_remote_data_source.h"

#include "core/json/paged_list_items.h"

#include "core/network/api_path.h"
#include "core/network/nelvo_api_client.h"
#include "features/auth/auth.h"
#include "features/staff/domain/staff_records.h"

namespace nelvo {
namespace {

// Only converts the text; the encoding into a single path segment is left to apiPath, so ids must
// go through it and never be joined into a path by hand.
QString segment(const std::string& id) {
    return QString::fromStdString(id);
}

// Treats nullopt and "" alike and leaves the key out, so no blank filter is sent. Only emptiness
// is tested: a value of spaces would be sent as it is, so callers trim beforehand.
void addWhenNotEmpty(Json& query, const char* key, const std::optional<std::string>& value) {
    if (value && !value->empty()) {
        query[key] = *value;
    }
}

// Starting from Json::array() makes an empty vector come out as [], so clearing all codes still
// sends a list. Order and duplicates are kept as given.
Json list(const std::vector<std::string>& codes) {
    Json items = Json::array();
    for (const std::string& code : codes) {
        items.push_back(code);
    }
    return items;
}

}  // namespace

StaffRemoteDataSource::StaffRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                                             std::shared_ptr<AuthLocalDataSource> auth)
    : client_(std::move(client)), auth_(std::move(auth)) {}

// The session is awaited before the client is called, so a failure there ends the coroutine
// without a request. The call data stays in this frame until the answer arrives, which holds even
// if the client only refers to it.
QCoro::Task<Json> StaffRemoteDataSource::get(QString path, Json query) {
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    QCoro::Task<Json> reading = client_->getJson(std::move(path), call, std::move(query));
    co_return co_await std::move(reading);
}

// Follows the same steps as get, but the answer comes back as a shared, read-only document.
// Readers can pass it around without copying it and cannot alter it for one another.
QCoro::Task<std::shared_ptr<const ParsedJson>> StaffRemoteDataSource::getList(QString path, Json query) {
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    QCoro::Task<std::shared_ptr<const ParsedJson>> reading =
        client_->getParsedJson(std::move(path), call, std::move(query));
    co_return co_await std::move(reading);
}

// The client takes the body before the call data here, whereas its reading methods take the call
// data before the query.
QCoro::Task<Json> StaffRemoteDataSource::post(QString path, Json body) {
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    QCoro::Task<Json> posting = client_->postJson(std::move(path), std::move(body), call);
    co_return co_await std::move(posting);
}

QCoro::Task<Json> StaffRemoteDataSource::put(QString path, Json body) {
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    QCoro::Task<Json> putting = client_->putJson(std::move(path), std::move(body), call);
    co_return co_await std::move(putting);
}

// Sends no body: the path alone says what is deleted.
QCoro::Task<Json> StaffRemoteDataSource::remove(QString path) {
    QCoro::Task<ApiCall> asking = sessionApiCall(*auth_);
    const ApiCall call = co_await std::move(asking);
    QCoro::Task<Json> deleting = client_->deleteJson(std::move(path), call);
    co_return co_await std::move(deleting);
}

// With perPage 30, search "ana" and neither status nor role, the query holds search "ana", page 1
// and per_page 30. Both paging values are always sent and are not range-checked here.
QCoro::Task<std::shared_ptr<const ParsedJson>> StaffRemoteDataSource::fetchStaff(
    int perPage, std::optional<std::string> roleCode, std::optional<std::string> search,
    std::optional<std::string> status, int page) {
    Json query = Json::object();
    addWhenNotEmpty(query, "search", search);
    addWhenNotEmpty(query, "status", status);
    addWhenNotEmpty(query, "role_code", roleCode);
    query["page"] = page;
    query["per_page"] = perPage;
    QCoro::Task<std::shared_ptr<const ParsedJson>> sending =
        getList(QStringLiteral("staff"), std::move(query));
    co_return co_await std::move(sending);
}

// The path is made before the session is read, so a bad id fails without a request either way.
QCoro::Task<Json> StaffRemoteDataSource::fetchEmployee(std::string id) {
    QString path = apiPath(u"staff/{}", {segment(id)});
    // The null query means the request carries no parameters.
    QCoro::Task<Json> sending = get(std::move(path), nullptr);
    co_return co_await std::move(sending);
}

// The payload is forwarded unchanged; no field is checked or added here, so its shape is up to the
// caller.
QCoro::Task<Json> StaffRemoteDataSource::createEmployee(Json payload) {
    QCoro::Task<Json> sending = post(QStringLiteral("staff"), std::move(payload));
    co_return co_await std::move(sending);
}

QCoro::Task<Json> StaffRemoteDataSource::updateEmployee(std::string id, Json payload) {
    QString path = apiPath(u"staff/{}", {segment(id)});
    QCoro::Task<Json> sending = put(std::move(path), std::move(payload));
    co_return co_await std::move(sending);
}

// Role codes "a" and "b" give the body {"role_codes": ["a", "b"]}, and no codes give
// {"role_codes": []}.
QCoro::Task<Json> StaffRemoteDataSource::assignRoles(std::string id, std::vector<std::string> roleCodes) {
    QString path = apiPath(u"staff/{}/roles", {segment(id)});
    QCoro::Task<Json> sending = post(std::move(path), Json{{"role_codes", list(roleCodes)}});
    co_return co_await std::move(sending);
}

QCoro::Task<Json> StaffRemoteDataSource::archiveEmployee(std::string id) {
    QString path = apiPath(u"staff/{}/archive", {segment(id)});
    // The action is named by the path, so there is nothing to put in the body.
    QCoro::Task<Json> sending = post(std::move(path), nullptr);
    co_return co_await std::move(sending);
}

// The reason is sent even when it is empty; this method does not insist on one.
QCoro::Task<Json> StaffRemoteDataSource::suspendEmployee(std::string id, std::string reason) {
    QString path = apiPath(u"staff/{}/suspend", {segment(id)});
    QCoro::Task<Json> sending = post(std::move(path), Json{{"reason", std::move(reason)}});
    co_return co_await std::move(sending);
}

QCoro::Task<Json> StaffRemoteDataSource::reactivateEmployee(std::string id) {
    QString path = apiPath(u"staff/{}/reactivate", {segment(id)});
    QCoro::Task<Json> sending = post(std::move(path), nullptr);
    co_return co_await std::move(sending);
}

QCoro::Task<Json> StaffRemoteDataSource::resetEmployeePassword(std::string id, std::string password) {
    QString path = apiPath(u"staff/{}/reset-password", {segment(id)});
    // The password goes into the body, so it does not become part of the request's path or query.
    QCoro::Task<Json> sending = post(std::move(path), Json{{"password", std::move(password)}});
    co_return co_await std::move(sending);
}

// Without a subject id the query covers the activity of all employees. The event comes first; both
// parameters have the same type and would swap unnoticed.
QCoro::Task<std::shared_ptr<const ParsedJson>> StaffRemoteDataSource::fetchStaffActivity(
    std::optional<std::string> event, std::optional<std::string> subjectId) {
    Json query = Json::object();
    addWhenNotEmpty(query, "event", event);
    addWhenNotEmpty(query, "subject_id", subjectId);
    query["page"] = 1;
    query["per_page"] = 25;
    QCoro::Task<std::shared_ptr<const ParsedJson>> sending =
        getList(QStringLiteral("staff/activity"), std::move(query));
    co_return co_await std::move(sending);
}

// Asks for up to 100 roles in a single request, with no loop over further pages.
QCoro::Task<std::vector<Json>> StaffRemoteDataSource::fetchRolesList() {
    QCoro::Task<std::shared_ptr<const ParsedJson>> reading =
        getList(QStringLiteral("roles"), Json{{"active_only", false}, {"per_page", 100}});
    // Holding the shared pointer in a local keeps the document alive while readListAnswer works on
    // a reference to it.
    const std::shared_ptr<const ParsedJson> answer = co_await std::move(reading);
    co_return readListAnswer(*answer, "roles");
}

QCoro::Task<Json> StaffRemoteDataSource::createRole(Json payload) {
    QCoro::Task<Json> sending = post(QStringLiteral("roles"), std::move(payload));
    co_return co_await std::move(sending);
}

QCoro::Task<Json> StaffRemoteDataSource::updateRole(std::string id, Json payload) {
    QString path = apiPath(u"roles/{}", {segment(id)});
    QCoro::Task<Json> sending = put(std::move(path), std::move(payload));
    co_return co_await std::move(sending);
}

// Goes through remove, so the service's answer, or its failure, reaches the caller like that of
// the other writes.
QCoro::Task<Json> StaffRemoteDataSource::deleteRole(std::string id) {
    QString path = apiPath(u"roles/{}", {segment(id)});
    QCoro::Task<Json> sending = remove(std::move(path));
    co_return co_await std::move(sending);
}

// Uses PUT with the full list it was given, so callers pass the complete set of codes rather than
// just the changes.
QCoro::Task<Json> StaffRemoteDataSource::syncRolePermissions(std::string id,
                                                             std::vector<std::string> permissionCodes) {
    QString path = apiPath(u"roles/{}/permissions", {segment(id)});
    QCoro::Task<Json> sending = put(std::move(path), Json{{"permission_codes", list(permissionCodes)}});
    co_return co_await std::move(sending);
}

// The source role is named in the path; the body holds just the code and name for the copy.
QCoro::Task<Json> StaffRemoteDataSource::cloneRole(std::string id, std::string code, std::string name) {
    QString path = apiPath(u"roles/{}/clone", {segment(id)});
    QCoro::Task<Json> sending =
        post(std::move(path), Json{{"code", std::move(code)}, {"name", std::move(name)}});
    co_return co_await std::move(sending);
}

// Unlike the role list, this request sends no paging or filter values.
QCoro::Task<std::vector<Json>> StaffRemoteDataSource::fetchPermissions() {
    QCoro::Task<std::shared_ptr<const ParsedJson>> reading = getList(QStringLiteral("permissions"), nullptr);
    const std::shared_ptr<const ParsedJson> answer = co_await std::move(reading);
    co_return readListAnswer(*answer, "permissions");
}

// The path sits under permissions, not staff. Both lists are always present in the body: allowing
// "a" and denying nothing sends allow_codes ["a"] and deny_codes [], so an empty side is stated
// rather than left out.
QCoro::Task<Json> StaffRemoteDataSource::setEmployeePermissionOverrides(std::string employeeId,
                                                                        std::vector<std::string> allowCodes,
                                                                        std::vector<std::string> denyCodes) {
    QString path = apiPath(u"permissions/employees/{}/overrides", {segment(employeeId)});
    Json body = Json::object();
    body["allow_codes"] = list(allowCodes);
    body["deny_codes"] = list(denyCodes);
    QCoro::Task<Json> sending = put(std::move(path), std::move(body));
    co_return co_await std::move(sending);
}

}  // namespace nelvo
