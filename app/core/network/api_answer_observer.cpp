/*
 * Keeps a process-wide table from a client's address to its observer. Registering first sweeps out
 * clients that are gone, and a lookup uses an entry only while its weak pointer leads to the same
 * client. The table has no lock, so calls must not overlap across threads.
 */
#include "core/network/api_answer_observer.h"

#include "core/network/http_client.h"

#include <unordered_map>

namespace nelvo {

namespace {

// The client is held weakly so that the table does not keep it alive; the shared observer stays
// valid for a caller even if it is replaced meanwhile.
struct Entry {
    std::weak_ptr<HttpClient> client;
    std::shared_ptr<const ApiAnswerObserver> observer;
};

std::unordered_map<const HttpClient*, Entry>& observers() {
    static std::unordered_map<const HttpClient*, Entry> table;
    return table;
}

}  // namespace

void observeApiAnswers(const std::shared_ptr<HttpClient>& http, ApiAnswerObserver observer) {
    if (!http) {
        return;
    }
    auto& table = observers();
    // Clients that are gone leave no entry behind (another client may get their address).
    std::erase_if(table, [](const auto& item) { return item.second.client.expired(); });
    table[http.get()] = Entry{http, std::make_shared<const ApiAnswerObserver>(std::move(observer))};
}

std::shared_ptr<const ApiAnswerObserver> apiAnswerObserverFor(const HttpClient* http) {
    const auto& table = observers();
    const auto it = table.find(http);
    if (it == table.end()) {
        return nullptr;
    }
    // The address alone proves nothing: a new client may sit where a dead one was before the next
    // sweep, and then gets no observer.
    const std::shared_ptr<HttpClient> alive = it->second.client.lock();
    return alive && alive.get() == http ? it->second.observer : nullptr;
}

}  // namespace nelvo
