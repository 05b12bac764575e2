/*
 * Connects the staff screens to the staff repository. Reads are providers that run again when a
 * filter or the repository they watch changes. A new session identity rebuilds the repository, and
 * through it reaches the reads. Writes go through StaffActions, which awaits the repository first
 * and then invalidates the affected reads, so screens fetch fresh records instead of patching the
 * ones they hold. The coroutine providers make their watch calls before the first co_await, so
 * their dependencies are registered before the request is awaited.
 */
#include "features/staff/data/staff_providers.h"

#include "core/providers/foundation_providers.h"
#include "features/auth/auth.h"
#include "features/sale/sale.h"

#include <QString>

namespace nelvo {
namespace {

// Turns a blank search into nullopt: "  ana " becomes "ana", while "   " becomes no search at all.
// Trimming through QString also strips whitespace outside ASCII, which a plain byte check would
// miss.
std::optional<std::string> trimmedSearch(const std::string& search) {
    const QString trimmed = QString::fromStdString(search).trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<std::string>(trimmed.toStdString());
}

}  // namespace

const Provider<std::string> staffSessionIdentityProvider{
    "staffSessionIdentityProvider", [](Ref& ref) {
        const std::optional<AppSession> session = ref.watch(signedInSessionProvider);
        if (!session) {
            return std::string();
        }
        // The separator keeps the two parts apart: without it user "1" in tenant "23" and user
        // "12" in tenant "3" would both give "123". A signed-in user without a tenant still ends
        // in the separator, so the value differs from the signed-out one.
        return session->user.id + '\x1f' + (session->tenant ? session->tenant->code : std::string());
    }};

// Both dependencies are read, not watched, so a change of either does not rebuild the data source.
// It needs no rebuild for a new session, since it asks for the session on each request.
const Provider<std::shared_ptr<StaffRemoteDataSource>> staffRemoteDataSourceProvider{
    "staffRemoteDataSourceProvider", [](Ref& ref) {
        return std::make_shared<StaffRemoteDataSource>(ref.read(nelvoApiClientProvider),
                                                       ref.read(authLocalDataSourceProvider));
    }};

// The watched identity is deliberately unused as a value. Watching it is what replaces the
// repository on a change of user or tenant and makes the providers that watch this one run again;
// with the line removed they would keep the previous identity's data.
const Provider<std::shared_ptr<StaffRepository>> staffRepositoryProvider{
    "staffRepositoryProvider", [](Ref& ref) {
        (void)ref.watch(staffSessionIdentityProvider);
        return std::make_shared<StaffRepository>(ref.read(staffRemoteDataSourceProvider));
    }};

// The search is stored untrimmed and cleaned by staffListProvider when it is read. The three
// filters below use nullopt for "no filter".
const NotifierProvider<StaffFilterNotifier<std::string>> staffSearchProvider{"staffSearchProvider"};
const NotifierProvider<StaffFilterNotifier<std::optional<std::string>>> staffStatusFilterProvider{
    "staffStatusFilterProvider"};
const NotifierProvider<StaffFilterNotifier<std::optional<std::string>>> staffRoleFilterProvider{
    "staffRoleFilterProvider"};
const NotifierProvider<StaffFilterNotifier<std::optional<std::string>>> staffActivityFilterProvider{
    "staffActivityFilterProvider"};

const FutureProvider<staff::StaffListPage> staffListProvider{
    "staffListProvider", [](Ref& ref) -> QCoro::Task<staff::StaffListPage> {
        const std::optional<std::string> search = trimmedSearch(ref.watch(staffSearchProvider));
        std::optional<std::string> status = ref.watch(staffStatusFilterProvider);
        std::optional<std::string> role = ref.watch(staffRoleFilterProvider);
        // The local shared_ptr lives in the coroutine frame, so the repository outlasts the
        // request even if the provider replaces it meanwhile.
        std::shared_ptr<StaffRepository> repository = ref.watch(staffRepositoryProvider);
        // The role goes before the search here. Role, search and status share one type, so swapped
        // arguments would still compile and filter by the wrong field.
        QCoro::Task<staff::StaffListPage> listing =
            repository->listStaff(30, std::move(role), search, std::move(status));
        co_return co_await std::move(listing);
    }};

// Watches no filter, so typing in the staff search leaves this directory alone; a new repository
// or an invalidation by StaffActions reloads it.
const FutureProvider<std::vector<staff::StaffMember>> staffAllMembersProvider{
    "staffAllMembersProvider", [](Ref& ref) -> QCoro::Task<std::vector<staff::StaffMember>> {
        std::shared_ptr<StaffRepository> repository = ref.watch(staffRepositoryProvider);
        QCoro::Task<staff::StaffListPage> listing = repository->listStaff(100);
        staff::StaffListPage page = co_await std::move(listing);
        co_return std::move(page.data);
    }};

// Keyed by employee id, so one member can be invalidated without reloading the others. The id is
// taken by value because the coroutine may still need it after the caller has gone on.
const Family<FutureProvider<staff::StaffMember>, std::string> staffMemberProvider{
    "staffMemberProvider", [](Ref& ref, std::string id) -> QCoro::Task<staff::StaffMember> {
        std::shared_ptr<StaffRepository> repository = ref.watch(staffRepositoryProvider);
        QCoro::Task<staff::StaffMember> reading = repository->getEmployee(std::move(id));
        co_return co_await std::move(reading);
    }};

const FutureProvider<std::vector<staff::StaffRole>> staffRolesProvider{
    "staffRolesProvider", [](Ref& ref) -> QCoro::Task<std::vector<staff::StaffRole>> {
        std::shared_ptr<StaffRepository> repository = ref.watch(staffRepositoryProvider);
        QCoro::Task<std::vector<staff::StaffRole>> reading = repository->listRoles();
        co_return co_await std::move(reading);
    }};

const FutureProvider<std::vector<staff::StaffPermissionGroup>> staffPermissionsProvider{
    "staffPermissionsProvider", [](Ref& ref) -> QCoro::Task<std::vector<staff::StaffPermissionGroup>> {
        std::shared_ptr<StaffRepository> repository = ref.watch(staffRepositoryProvider);
        QCoro::Task<std::vector<staff::StaffPermissionGroup>> reading = repository->listPermissions();
        co_return co_await std::move(reading);
    }};

// Runs again when the event filter or the repository changes. With the filter at nullopt the
// request covers every event.
const FutureProvider<staff::StaffActivityPage> staffActivityProvider{
    "staffActivityProvider", [](Ref& ref) -> QCoro::Task<staff::StaffActivityPage> {
        std::optional<std::string> event = ref.watch(staffActivityFilterProvider);
        std::shared_ptr<StaffRepository> repository = ref.watch(staffRepositoryProvider);
        QCoro::Task<staff::StaffActivityPage> reading = repository->listActivity(std::move(event));
        co_return co_await std::move(reading);
    }};

// Looked up for each write rather than stored, so a write started after a change of identity uses
// the repository made for the new one.
std::shared_ptr<StaffRepository> StaffActions::repository() const {
    return container_.read(staffRepositoryProvider);
}

// Runs after a write has been awaited, and the container may have been disposed during that wait;
// there is then nothing left to refresh. Of the member providers only the one for employeeId is
// invalidated.
void StaffActions::invalidateStaffState(const std::string& employeeId) {
    if (container_.isDisposed()) {
        return;
    }
    // The batch stays open until the method returns, so the invalidations below fall inside one
    // scope.
    ProviderContainer::BatchScope batch(container_);
    container_.invalidate(staffListProvider);
    container_.invalidate(staffAllMembersProvider);
    container_.invalidate(staffRolesProvider);
    container_.invalidate(staffMemberProvider(employeeId));
}

// Used after role writes, with the same check for a container disposed during the wait. The staff
// list is included because its query can carry a role code, and a role write may change what that
// matches.
void StaffActions::invalidateRoleState() {
    if (container_.isDisposed()) {
        return;
    }
    ProviderContainer::BatchScope batch(container_);
    container_.invalidate(staffRolesProvider);
    container_.invalidate(staffPermissionsProvider);
    container_.invalidate(staffListProvider);
    container_.invalidate(staffAllMembersProvider);
}

// The id to invalidate comes from the answer, since a new employee has none before the service
// replies.
QCoro::Task<staff::StaffMember> StaffActions::createEmployee(Json payload) {
    QCoro::Task<staff::StaffMember> writing = repository()->createEmployee(std::move(payload));
    staff::StaffMember created = co_await std::move(writing);
    invalidateStaffState(created.id);
    co_return created;
}

// The id is passed on without std::move because it is needed again after the await. Taking it by
// value keeps it in the coroutine frame; a reference could dangle by then.
QCoro::Task<staff::StaffMember> StaffActions::updateEmployee(std::string id, Json payload) {
    QCoro::Task<staff::StaffMember> writing = repository()->updateEmployee(id, std::move(payload));
    staff::StaffMember updated = co_await std::move(writing);
    invalidateStaffState(id);
    co_return updated;
}

QCoro::Task<staff::StaffMember> StaffActions::assignRoles(std::string id,
                                                          std::vector<std::string> roleCodes) {
    QCoro::Task<staff::StaffMember> writing = repository()->assignRoles(id, std::move(roleCodes));
    staff::StaffMember updated = co_await std::move(writing);
    invalidateStaffState(id);
    co_return updated;
}

// The archived member's own provider is invalidated along with the lists, so an open profile
// reloads too.
QCoro::Task<void> StaffActions::archiveEmployee(std::string id) {
    QCoro::Task<void> writing = repository()->archiveEmployee(id);
    co_await std::move(writing);
    invalidateStaffState(id);
}

QCoro::Task<void> StaffActions::suspendEmployee(std::string id, std::string reason) {
    QCoro::Task<void> writing = repository()->suspendEmployee(id, std::move(reason));
    co_await std::move(writing);
    invalidateStaffState(id);
}

QCoro::Task<void> StaffActions::reactivateEmployee(std::string id) {
    QCoro::Task<void> writing = repository()->reactivateEmployee(id);
    co_await std::move(writing);
    invalidateStaffState(id);
}

QCoro::Task<void> StaffActions::resetEmployeePassword(std::string id, std::string password) {
    QCoro::Task<void> writing = repository()->resetEmployeePassword(id, std::move(password));
    co_await std::move(writing);
    // This method bypasses invalidateStaffState, so it has to make the disposed check itself.
    if (!container_.isDisposed()) {
        container_.invalidate(staffMemberProvider(id));
    }
}

// Allowed codes come before denied ones. Both are plain string vectors, so exchanging them would
// compile and reverse the override.
QCoro::Task<void> StaffActions::setEmployeePermissionOverrides(std::string id,
                                                               std::vector<std::string> allowCodes,
                                                               std::vector<std::string> denyCodes) {
    QCoro::Task<void> writing =
        repository()->setEmployeePermissionOverrides(id, std::move(allowCodes), std::move(denyCodes));
    co_await std::move(writing);
    invalidateStaffState(id);
}

QCoro::Task<staff::StaffRole> StaffActions::createRole(Json payload) {
    QCoro::Task<staff::StaffRole> writing = repository()->createRole(std::move(payload));
    staff::StaffRole role = co_await std::move(writing);
    invalidateRoleState();
    co_return role;
}

// Unlike the employee writes, the id can be moved away here: invalidateRoleState works on whole
// listings and needs no id.
QCoro::Task<staff::StaffRole> StaffActions::updateRole(std::string id, Json payload) {
    QCoro::Task<staff::StaffRole> writing = repository()->updateRole(std::move(id), std::move(payload));
    staff::StaffRole role = co_await std::move(writing);
    invalidateRoleState();
    co_return role;
}

QCoro::Task<staff::StaffRole> StaffActions::syncRolePermissions(std::string id,
                                                                std::vector<std::string> codes) {
    QCoro::Task<staff::StaffRole> writing =
        repository()->syncRolePermissions(std::move(id), std::move(codes));
    staff::StaffRole role = co_await std::move(writing);
    invalidateRoleState();
    co_return role;
}

// The id names the role to copy, while code and name belong to the new one. All three are strings,
// so their order matters.
QCoro::Task<staff::StaffRole> StaffActions::cloneRole(std::string id, std::string code, std::string name) {
    QCoro::Task<staff::StaffRole> writing =
        repository()->cloneRole(std::move(id), std::move(code), std::move(name));
    staff::StaffRole role = co_await std::move(writing);
    invalidateRoleState();
    co_return role;
}

QCoro::Task<void> StaffActions::deleteRole(std::string id) {
    QCoro::Task<void> writing = repository()->deleteRole(std::move(id));
    co_await std::move(writing);
    invalidateRoleState();
}

// The actions hold a reference to the container, which must therefore outlive them. Nothing is
// watched, so a change of identity does not replace this object; repository() picks up the current
// repository instead.
const Provider<std::shared_ptr<StaffActions>> staffActionsProvider{
    "staffActionsProvider", [](Ref& ref) { return std::make_shared<StaffActions>(ref.container()); }};

}  // namespace nelvo
