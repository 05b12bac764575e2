/*
 * Reads the waiting work through two callables and keeps the answers for the page. The summary has
 * one load state and each domain has its own, so a slow read of one domain does not discard the
 * answer of another. Each answer or error that is still current raises the changed signal.
 */
#include "features/sync/presentation/controllers/sync_pending_controller.h"

#include "core/state/state.h"
#include "features/sync/data/sync_providers.h"

namespace nelvo {

SyncPendingPorts syncPendingPorts(ProviderContainer& container) {
    // The providers are read at each load, so a load after a sign-in reads the new database.
    SyncPendingPorts ports;
    // The closure holds a plain pointer, so the container must outlive the ports.
    ports.summary = [c = &container]() -> QCoro::Task<std::vector<SyncQueueDomainSummary>> {
        auto outbox = c->read(outboxRepositoryProvider);
        auto local = c->read(syncLocalDataSourceProvider);
        auto readingCounts = outbox->countsByDomain();
        const auto counts = co_await std::move(readingCounts);
        auto readingDocuments = local->bookkeeping().pendingDocumentCommandCount();
        const std::int64_t documents = co_await std::move(readingDocuments);
        co_return summarizePendingWork(counts, documents);
    };
    ports.items = [c = &container](std::string domain) -> QCoro::Task<std::vector<SyncOutboxItem>> {
        auto outbox = c->read(outboxRepositoryProvider);
        co_return co_await outbox->pendingItemsByDomain(std::move(domain));
    };
    return ports;
}

SyncPendingController::SyncPendingController(SyncPendingPorts ports, QObject* parent)
    : QObject(parent), ports_(std::move(ports)) {}

// A domain not seen before gets an empty entry here, which reports loading. Map entries do not
// move when others are added, which the load callbacks rely on because they point into them.
const SyncPageLoad<std::vector<SyncOutboxItem>>& SyncPendingController::items(const std::string& domain) {
    return items_[domain];
}

void SyncPendingController::reload() {
    if (ports_.summary) {
        summary_.start(this, ports_.summary(), [this] { emit changed(); });
    }
    for (const std::string& domain : expanded_) {
        loadItems(domain);
    }
}

void SyncPendingController::setExpanded(const std::string& domain, bool expanded) {
    if (expanded) {
        expanded_.insert(domain);
        loadItems(domain);
    } else {
        // The rows already read stay in the map, so reopening shows them until the new answer
        // arrives.
        expanded_.erase(domain);
    }
    emit changed();
}

void SyncPendingController::loadItems(const std::string& domain) {
    if (ports_.items && domain != kDocumentQueueDomain) {
        items_[domain].start(this, ports_.items(domain), [this] { emit changed(); });
    }
}

}  // namespace nelvo
