#pragma once

#include "core/session/app_session.h"
#include "core/time/clock.h"
#include "features/home_widgets/domain/home_widget_figures.h"
#include "features/home_widgets/domain/home_widget_models.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>

namespace nelvo {

class AppDatabase;
class AppLocalizations;
class HomeWidgetTodaySales;
class SqlConnection;

// Where a build reads: the store, the branch (none: every branch) and the local calendar days.
struct HomeWidgetReadScope {
    std::string storeId{};
    std::optional<std::string> branchId{};
    DateTime startOfYesterday{};
    DateTime startOfToday{};
    DateTime startOfTomorrow{};
    DateTime now{};
};

// The calendar days around `now` in local time, from local midnight by date (a day of a clock
// change is 23 or 25 hours long).
HomeWidgetReadScope homeWidgetReadScope(std::string storeId, std::optional<std::string> branchId,
                                        const DateTime& now);

// Reads every figure of the cards in one action on the database thread, today's sales through
// `today`. A sale whose JSON does not decode or a product media that is not an object fails the
// whole read.
HomeWidgetFigures readHomeWidgetFigures(const AppDatabase& database, SqlConnection& connection,
                                        const HomeWidgetReadScope& scope, HomeWidgetTodaySales& today);

// The stock rows that want reordering, of the store (bound first) and, when `byBranch`, one branch.
std::string homeWidgetLowStockQuery(bool byBranch);

// The cards from the figures, in the language of `texts`.
NelvoHomeWidgetsPayload buildHomeWidgetPayload(const HomeWidgetFigures& figures, const std::string& storeId,
                                               const std::string& currencyCode, const DateTime& now,
                                               bool offline, const AppLocalizations& texts);
// The ten placeholder cards of a session without a store.
NelvoHomeWidgetsPayload emptyHomeWidgetPayload(const std::string& currencyCode, const DateTime& now,
                                               const AppLocalizations& texts);

// Builds the home-widget payload of the session's store from the local database only; no request
// goes to the service.
class HomeWidgetLocalDataSource {
public:
    explicit HomeWidgetLocalDataSource(std::shared_ptr<AppDatabase> database,
                                       const Clock& clock = SystemClock::shared());

    QCoro::Task<NelvoHomeWidgetsPayload> buildPayload(bool offline, AppSession session);

private:
    std::shared_ptr<AppDatabase> database_;
    const Clock& clock_;
    std::shared_ptr<HomeWidgetTodaySales> today_;
};

}  // namespace nelvo
