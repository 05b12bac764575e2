#pragma once

#include "core/json/json.h"
#include "core/json/parsed_json.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AuthLocalDataSource;
class NelvoApiClient;

// The one client of the staff, role, permission, override and activity endpoints. Each call reads
// the stored session afresh; without one (or with an empty token) it fails with "No authenticated
// session is available." before anything is sent. Ids go into paths as one encoded segment each
// ("a/../roles" stays one segment); an empty id fails before a request. Answers come back as the
// service's objects for StaffRepository to decode; the service's failures pass through unchanged.
class StaffRemoteDataSource {
public:
    StaffRemoteDataSource(std::shared_ptr<NelvoApiClient> client, std::shared_ptr<AuthLocalDataSource> auth);

    // "search", "status" and "role_code" only when not empty; page 1 unless another is asked for.
    QCoro::Task<std::shared_ptr<const ParsedJson>> fetchStaff(int perPage,
                                                              std::optional<std::string> roleCode,
                                                              std::optional<std::string> search,
                                                              std::optional<std::string> status,
                                                              int page = 1);
    QCoro::Task<Json> fetchEmployee(std::string id);
    QCoro::Task<Json> createEmployee(Json payload);
    QCoro::Task<Json> updateEmployee(std::string id, Json payload);
    QCoro::Task<Json> assignRoles(std::string id, std::vector<std::string> roleCodes);
    QCoro::Task<Json> archiveEmployee(std::string id);
    QCoro::Task<Json> suspendEmployee(std::string id, std::string reason);
    QCoro::Task<Json> reactivateEmployee(std::string id);
    QCoro::Task<Json> resetEmployeePassword(std::string id, std::string password);
    // "event" and "subject_id" only when not empty; page 1 of 25.
    QCoro::Task<std::shared_ptr<const ParsedJson>> fetchStaffActivity(std::optional<std::string> event,
                                                                      std::optional<std::string> subjectId);

    // Every role, inactive ones included: the objects of "data".
    QCoro::Task<std::vector<Json>> fetchRolesList();
    QCoro::Task<Json> createRole(Json payload);
    QCoro::Task<Json> updateRole(std::string id, Json payload);
    QCoro::Task<Json> deleteRole(std::string id);
    QCoro::Task<Json> syncRolePermissions(std::string id, std::vector<std::string> permissionCodes);
    QCoro::Task<Json> cloneRole(std::string id, std::string code, std::string name);
    // The permission catalogue by category: the objects of "data".
    QCoro::Task<std::vector<Json>> fetchPermissions();
    QCoro::Task<Json> setEmployeePermissionOverrides(std::string employeeId,
                                                     std::vector<std::string> allowCodes,
                                                     std::vector<std::string> denyCodes);

private:
    QCoro::Task<Json> get(QString path, Json query);
    // A list answer, left unbuilt for its reader.
    QCoro::Task<std::shared_ptr<const ParsedJson>> getList(QString path, Json query);
    QCoro::Task<Json> post(QString path, Json body);
    QCoro::Task<Json> put(QString path, Json body);
    QCoro::Task<Json> remove(QString path);

    std::shared_ptr<NelvoApiClient> client_;
    std::shared_ptr<AuthLocalDataSource> auth_;
};

}  // namespace nelvo
