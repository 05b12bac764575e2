#pragma once

#include "features/shell/shell.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace nelvo {

class ProviderContainer;

// The top bar's crumb name of "/staff/{id}": the member's trimmed name once loaded, for the
// signed-in user and tenant it was read for; while a reload for the same identity runs the name
// stays, for another identity it goes.
std::function<std::optional<QString>(const QString& id)> staffCrumbNames(ProviderContainer& container);
// The staff id of a "/staff/{id}" location (the staff sections apart), decoded; else none.
std::optional<QString> staffMemberIdOfLocation(const QString& path);

// The global search's staff list: the directory of the first 100 employees, listed only for
// users who may view staff.
std::shared_ptr<GlobalSearchRecordSource> staffSearchSource(ProviderContainer& container);

}  // namespace nelvo
