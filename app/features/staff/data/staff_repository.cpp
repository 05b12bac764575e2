/*
 * Turns the JSON answers of the remote data source into staff records, one coroutine per service
 * call. Each coroutine moves its arguments into a remote request, awaits it, and decodes the
 * result through memberOf, roleOf, decodeAll or a page's own fromApi; the calls that return
 * nothing await the answer and drop it. Decode errors gain the name of the wrapper they were found
 * under, so their path fits the whole answer. The only state is the shared data source pointer, so
 * no call here depends on an earlier one.
 */
#include "features/staff/data/staff_repository.h"

#include "core/json/json_decode_error.h"
#include "features/staff/data/staff_remote_data_source.h"

namespace nelvo {
namespace {

using staff::StaffMember;
using staff::StaffRole;

// staffRecordOf hands back either the object under "data" or the answer itself, by reference, so
// comparing addresses tells which one was picked. Only the first case adds "data" to the error
// path; a record sent bare keeps its path as it is.
StaffMember memberOf(const Json& answer) {
    const Json& record = staff::staffRecordOf(answer);
    if (&record == &answer) {
        return StaffMember::fromApi(record);
    }
    try {
        return StaffMember::fromApi(record);
    } catch (const JsonDecodeError& error) {
        throw error.within("data");
    }
}

// Same wrapper handling as memberOf, for answers that carry a role.
StaffRole roleOf(const Json& answer) {
    const Json& record = staff::staffRecordOf(answer);
    if (&record == &answer) {
        return StaffRole::fromApi(record);
    }
    try {
        return StaffRole::fromApi(record);
    } catch (const JsonDecodeError& error) {
        throw error.within("data");
    }
}

// All or nothing: the first element that fails throws, and the records decoded before it are
// discarded. On success the order and length match the input, and an empty list gives an empty
// vector.
template <class R>
std::vector<R> decodeAll(const std::vector<Json>& objects) {
    std::vector<R> records;
    records.reserve(objects.size());
    std::size_t index = 0;
    for (const Json& object : objects) {
        try {
            records.push_back(R::fromApi(object));
        } catch (const JsonDecodeError& error) {
            // The index rises only after a successful decode, so here it still names the failing
            // element: the third object gives "data[2]".
            throw error.within("data[" + std::to_string(index) + "]");
        }
        ++index;
    }
    return records;
}

}  // namespace

StaffRepository::StaffRepository(std::shared_ptr<StaffRemoteDataSource> remote)
    : remote_(std::move(remote)) {}

// Parameters are taken by value here and in the other coroutines because the frame then owns them
// across the suspension; a reference could dangle once the caller moves on.
QCoro::Task<StaffMember> StaffRepository::getEmployee(std::string id) {
    QCoro::Task<Json> reading = remote_->fetchEmployee(std::move(id));
    co_return memberOf(co_await std::move(reading));
}

QCoro::Task<staff::StaffListPage> StaffRepository::listStaff(int perPage, std::optional<std::string> roleCode,
                                                             std::optional<std::string> search,
                                                             std::optional<std::string> status, int page) {
    QCoro::Task<std::shared_ptr<const ParsedJson>> reading =
        remote_->fetchStaff(perPage, std::move(roleCode), std::move(search), std::move(status), page);
    // The shared pointer sits in the coroutine frame, which keeps the parsed document alive while
    // fromApi reads from it.
    const std::shared_ptr<const ParsedJson> answer = co_await std::move(reading);
    co_return staff::StaffListPage::fromApi(*answer);
}

// The data source already yields the separate role objects, so no wrapper is looked up; decodeAll
// still reports failures as elements of "data".
QCoro::Task<std::vector<StaffRole>> StaffRepository::listRoles() {
    QCoro::Task<std::vector<Json>> reading = remote_->fetchRolesList();
    co_return decodeAll<StaffRole>(co_await std::move(reading));
}

QCoro::Task<std::vector<staff::StaffPermissionGroup>> StaffRepository::listPermissions() {
    QCoro::Task<std::vector<Json>> reading = remote_->fetchPermissions();
    co_return decodeAll<staff::StaffPermissionGroup>(co_await std::move(reading));
}

QCoro::Task<staff::StaffActivityPage> StaffRepository::listActivity(std::optional<std::string> event,
                                                                    std::optional<std::string> subjectId) {
    QCoro::Task<std::shared_ptr<const ParsedJson>> reading =
        remote_->fetchStaffActivity(std::move(event), std::move(subjectId));
    const std::shared_ptr<const ParsedJson> answer = co_await std::move(reading);
    co_return staff::StaffActivityPage::fromApi(*answer);
}

// The payload goes out as built, with no checks here. The returned member is decoded from the
// answer, so it shows what the service reported and not what was sent.
QCoro::Task<StaffMember> StaffRepository::createEmployee(Json payload) {
    QCoro::Task<Json> writing = remote_->createEmployee(std::move(payload));
    co_return memberOf(co_await std::move(writing));
}

QCoro::Task<StaffMember> StaffRepository::updateEmployee(std::string id, Json payload) {
    QCoro::Task<Json> writing = remote_->updateEmployee(std::move(id), std::move(payload));
    co_return memberOf(co_await std::move(writing));
}

QCoro::Task<StaffMember> StaffRepository::assignRoles(std::string id, std::vector<std::string> roleCodes) {
    QCoro::Task<Json> writing = remote_->assignRoles(std::move(id), std::move(roleCodes));
    co_return memberOf(co_await std::move(writing));
}

// The answer is not decoded, so its shape cannot fail this call. The await is still needed: it
// holds the caller until the request is done and rethrows its failure.
QCoro::Task<void> StaffRepository::archiveEmployee(std::string id) {
    QCoro::Task<Json> writing = remote_->archiveEmployee(std::move(id));
    co_await std::move(writing);
}

QCoro::Task<void> StaffRepository::suspendEmployee(std::string id, std::string reason) {
    QCoro::Task<Json> writing = remote_->suspendEmployee(std::move(id), std::move(reason));
    co_await std::move(writing);
}

QCoro::Task<void> StaffRepository::reactivateEmployee(std::string id) {
    QCoro::Task<Json> writing = remote_->reactivateEmployee(std::move(id));
    co_await std::move(writing);
}

QCoro::Task<void> StaffRepository::resetEmployeePassword(std::string id, std::string password) {
    QCoro::Task<Json> writing = remote_->resetEmployeePassword(std::move(id), std::move(password));
    co_await std::move(writing);
}

QCoro::Task<void> StaffRepository::setEmployeePermissionOverrides(std::string id,
                                                                  std::vector<std::string> allowCodes,
                                                                  std::vector<std::string> denyCodes) {
    QCoro::Task<Json> writing =
        remote_->setEmployeePermissionOverrides(std::move(id), std::move(allowCodes), std::move(denyCodes));
    co_await std::move(writing);
}

QCoro::Task<StaffRole> StaffRepository::createRole(Json payload) {
    QCoro::Task<Json> writing = remote_->createRole(std::move(payload));
    co_return roleOf(co_await std::move(writing));
}

QCoro::Task<StaffRole> StaffRepository::updateRole(std::string id, Json payload) {
    QCoro::Task<Json> writing = remote_->updateRole(std::move(id), std::move(payload));
    co_return roleOf(co_await std::move(writing));
}

QCoro::Task<StaffRole> StaffRepository::syncRolePermissions(std::string id, std::vector<std::string> codes) {
    QCoro::Task<Json> writing = remote_->syncRolePermissions(std::move(id), std::move(codes));
    co_return roleOf(co_await std::move(writing));
}

QCoro::Task<StaffRole> StaffRepository::cloneRole(std::string id, std::string code, std::string name) {
    QCoro::Task<Json> writing = remote_->cloneRole(std::move(id), std::move(code), std::move(name));
    co_return roleOf(co_await std::move(writing));
}

// Does not look for members who still hold the role; reassignMembersAndDeleteRole is the flow that
// empties a role first.
QCoro::Task<void> StaffRepository::deleteRole(std::string id) {
    QCoro::Task<Json> writing = remote_->deleteRole(std::move(id));
    co_await std::move(writing);
}

}  // namespace nelvo
