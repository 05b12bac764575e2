#pragma once

#include "core/json/json.h"
#include "core/state/provider.h"

#include <QCoroTask>

#include <functional>
#include <string>

namespace nelvo {

// Saves one section of the tenant's settings on the service; the sections show it once merged. A
// failed save throws its error (the sections keep what the service holds). The tenant data feature overrides
// this with its controller's save. Until then there is nowhere to save to: the function is empty and the
// settings page keeps the tenant-wide controls disabled rather than pretend to save.
using TenantSettingsSectionSave = std::function<QCoro::Task<void>(std::string section, Json values)>;

inline const Provider<TenantSettingsSectionSave> tenantSettingsSectionSaveProvider{
    "tenantSettingsSectionSaveProvider", [](Ref&) { return TenantSettingsSectionSave{}; }};

}  // namespace nelvo
