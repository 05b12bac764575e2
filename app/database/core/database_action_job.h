#pragma once

#include "database/core/database_call.h"
#include "database/core/sql_connection.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace nelvo {

// One database action, type-erased for the database thread. `run` may be called more than once
// (lock retries); its last successful result is what `succeed` hands over.
struct DatabaseActionJob {
    std::function<void(SqlConnection&)> run;
    std::function<void()> succeed;
    std::function<void(std::exception_ptr)> fail;
    // Run outside BEGIN ... COMMIT: each statement of `run` commits on its own.
    bool withoutTransaction = false;

    template <class R, class F>
    static DatabaseActionJob make(F&& action, DatabaseCompleter<R> done) {
        using Stored = typename DatabaseCompleter<R>::Stored;
        auto body = std::make_shared<std::decay_t<F>>(std::forward<F>(action));
        auto result = std::make_shared<std::optional<Stored>>();
        auto completer = std::make_shared<DatabaseCompleter<R>>(std::move(done));
        DatabaseActionJob job;
        job.run = [body, result](SqlConnection& connection) {
            result->reset();
            if constexpr (std::is_void_v<R>) {
                (*body)(connection);
                result->emplace();
            } else {
                result->emplace((*body)(connection));
            }
        };
        job.succeed = [result, completer] { completer->succeed(std::move(**result)); };
        job.fail = [completer](std::exception_ptr error) { completer->fail(std::move(error)); };
        return job;
    }
};

}  // namespace nelvo
