#pragma once

#include "features/shell/domain/view_refresh_rule.h"

#include <QCoroTask>

#include <functional>
#include <map>

class QWidget;

namespace nelvo {

class ProviderContainer;

// What a refresher reaches: the application's providers and the page the shell shows now (null
// while none is shown).
struct ViewRefreshContext {
    ProviderContainer& container;
    QWidget* shownPage = nullptr;
};

using ViewRefresher = std::function<QCoro::Task<void>(ViewRefreshContext)>;

// The refresh shortcut's work for each kind of page: the one table a feature adds its entry to
// when its pages land. A target without an entry refreshes nothing.
const std::map<ViewRefreshTarget, ViewRefresher>& viewRefreshers();

// Runs the table's entry for `target`; false when it has none.
bool runViewRefresher(ViewRefreshTarget target, ViewRefreshContext context, QObject* owner);

}  // namespace nelvo
