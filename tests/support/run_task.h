#pragma once

#include <QCoroTask>

#include <utility>

namespace nelvo::test {

// Runs a coroutine to completion on the test's event loop and returns its value; an exception
// thrown by the task is rethrown here.
template <class T>
T runTask(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

inline void runTask(QCoro::Task<void>&& task) {
    QCoro::waitFor(std::move(task));
}

}  // namespace nelvo::test
