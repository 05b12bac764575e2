#pragma once

#include "core/json/json.h"
#include "core/state/state.h"
#include "features/staff/data/staff_remote_data_source.h"
#include "features/staff/data/staff_repository.h"
#include "features/staff/domain/staff_records.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// Who the staff data is read for: the signed-in user's id and the tenant's code ("" signed out).
// Every staff provider starts again when it changes, so no value of another user or tenant
// survives a sign-out; screens that keep showing the previous value while a provider reloads
// compare it too (a reload for another identity shows as loading).
extern const Provider<std::string> staffSessionIdentityProvider;

extern const Provider<std::shared_ptr<StaffRemoteDataSource>> staffRemoteDataSourceProvider;
extern const Provider<std::shared_ptr<StaffRepository>> staffRepositoryProvider;

// A filter of a staff screen; starts empty, and again for every new identity.
template <class T>
class StaffFilterNotifier final : public Notifier<T> {
public:
    T build() override {
        (void)this->ref().watch(staffSessionIdentityProvider);
        return T{};
    }
    void set(T value) { this->setState(std::move(value)); }
};

extern const NotifierProvider<StaffFilterNotifier<std::string>> staffSearchProvider;
extern const NotifierProvider<StaffFilterNotifier<std::optional<std::string>>> staffStatusFilterProvider;
extern const NotifierProvider<StaffFilterNotifier<std::optional<std::string>>> staffRoleFilterProvider;
extern const NotifierProvider<StaffFilterNotifier<std::optional<std::string>>> staffActivityFilterProvider;

// The staff list: the first 30 matches of the trimmed search (blank: none), status and role.
extern const FutureProvider<staff::StaffListPage> staffListProvider;
// The first 100 employees, unfiltered: the directory the shell's search and crumbs read.
extern const FutureProvider<std::vector<staff::StaffMember>> staffAllMembersProvider;
extern const Family<FutureProvider<staff::StaffMember>, std::string> staffMemberProvider;
extern const FutureProvider<std::vector<staff::StaffRole>> staffRolesProvider;
extern const FutureProvider<std::vector<staff::StaffPermissionGroup>> staffPermissionsProvider;
// The activity log under the event filter, for every subject.
extern const FutureProvider<staff::StaffActivityPage> staffActivityProvider;

// Every change of staff, roles or overrides. Each awaits the repository, then invalidates the
// providers that list what changed (nothing when it failed), then gives the repository's result.
class StaffActions {
public:
    explicit StaffActions(ProviderContainer& container) : container_(container) {}

    QCoro::Task<staff::StaffMember> createEmployee(Json payload);
    QCoro::Task<staff::StaffMember> updateEmployee(std::string id, Json payload);
    QCoro::Task<staff::StaffMember> assignRoles(std::string id, std::vector<std::string> roleCodes);
    QCoro::Task<void> archiveEmployee(std::string id);
    QCoro::Task<void> suspendEmployee(std::string id, std::string reason);
    QCoro::Task<void> reactivateEmployee(std::string id);
    // Only that member reloads: a password shows on no list.
    QCoro::Task<void> resetEmployeePassword(std::string id, std::string password);
    QCoro::Task<void> setEmployeePermissionOverrides(std::string id, std::vector<std::string> allowCodes,
                                                     std::vector<std::string> denyCodes);

    QCoro::Task<staff::StaffRole> createRole(Json payload);
    QCoro::Task<staff::StaffRole> updateRole(std::string id, Json payload);
    QCoro::Task<staff::StaffRole> syncRolePermissions(std::string id, std::vector<std::string> codes);
    QCoro::Task<staff::StaffRole> cloneRole(std::string id, std::string code, std::string name);
    QCoro::Task<void> deleteRole(std::string id);

private:
    std::shared_ptr<StaffRepository> repository() const;
    void invalidateStaffState(const std::string& employeeId);
    void invalidateRoleState();

    ProviderContainer& container_;
};

extern const Provider<std::shared_ptr<StaffActions>> staffActionsProvider;

}  // namespace nelvo
