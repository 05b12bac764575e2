#pragma once

#include "core/json/json.h"
#include "features/staff/domain/staff_records.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class StaffRemoteDataSource;

// The staff client's answers as records. A record that does not decode fails the whole call with
// JsonDecodeError; the client's failures pass through.
class StaffRepository {
public:
    explicit StaffRepository(std::shared_ptr<StaffRemoteDataSource> remote);

    QCoro::Task<staff::StaffMember> getEmployee(std::string id);
    // Page `page` (1 unless asked) of `perPage`; a search, status or role code that is none or
    // empty is not sent.
    QCoro::Task<staff::StaffListPage> listStaff(int perPage = 30, std::optional<std::string> roleCode = {},
                                                std::optional<std::string> search = {},
                                                std::optional<std::string> status = {}, int page = 1);
    QCoro::Task<std::vector<staff::StaffRole>> listRoles();
    QCoro::Task<std::vector<staff::StaffPermissionGroup>> listPermissions();
    QCoro::Task<staff::StaffActivityPage> listActivity(std::optional<std::string> event = {},
                                                       std::optional<std::string> subjectId = {});

    QCoro::Task<staff::StaffMember> createEmployee(Json payload);
    QCoro::Task<staff::StaffMember> updateEmployee(std::string id, Json payload);
    QCoro::Task<staff::StaffMember> assignRoles(std::string id, std::vector<std::string> roleCodes);
    QCoro::Task<void> archiveEmployee(std::string id);
    QCoro::Task<void> suspendEmployee(std::string id, std::string reason);
    QCoro::Task<void> reactivateEmployee(std::string id);
    QCoro::Task<void> resetEmployeePassword(std::string id, std::string password);
    QCoro::Task<void> setEmployeePermissionOverrides(std::string id, std::vector<std::string> allowCodes,
                                                     std::vector<std::string> denyCodes);

    QCoro::Task<staff::StaffRole> createRole(Json payload);
    QCoro::Task<staff::StaffRole> updateRole(std::string id, Json payload);
    QCoro::Task<staff::StaffRole> syncRolePermissions(std::string id, std::vector<std::string> codes);
    QCoro::Task<staff::StaffRole> cloneRole(std::string id, std::string code, std::string name);
    QCoro::Task<void> deleteRole(std::string id);

private:
    std::shared_ptr<StaffRemoteDataSource> remote_;
};

}  // namespace nelvo
