#pragma once

#include "features/staff/domain/staff_records.h"

#include <QCoroTask>

#include <functional>
#include <vector>

class QObject;

namespace nelvo {

// One employee's activity as the details page's activity tab shows it. Each load replaces what an
// earlier one would still answer: only the newest load's answer is taken. A failed load shows as
// no activity; the failure is logged.
class StaffMemberActivityController {
public:
    struct State {
        bool loading = false;
        bool failed = false;
        std::vector<staff::StaffActivityEntry> entries;
    };
    using Fetch = std::function<QCoro::Task<staff::StaffActivityPage>()>;

    // `fetch` reads the employee's activity; `changed` runs after each load's answer is taken.
    // Answers arriving after `context` is gone are dropped.
    StaffMemberActivityController(QObject* context, Fetch fetch, std::function<void()> changed);

    void load();
    const State& state() const { return state_; }
    // Whether a load was ever started, and how many.
    bool started() const { return generation_ > 0; }
    int requests() const { return generation_; }

private:
    QObject* context_;
    Fetch fetch_;
    std::function<void()> changed_;
    State state_;
    int generation_ = 0;
};

}  // namespace nelvo
