#pragma once

#include "features/sync/domain/sync_outbox_item.h"
#include "features/sync/domain/sync_queue_summary.h"
#include "features/sync/presentation/controllers/sync_page_load.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace nelvo {

class ProviderContainer;

struct SyncPendingPorts {
    // The waiting work per kind, largest first.
    std::function<QCoro::Task<std::vector<SyncQueueDomainSummary>>()> summary{};
    // The oldest waiting rows of one kind.
    std::function<QCoro::Task<std::vector<SyncOutboxItem>>(std::string domain)> items{};
};

// The outbox and the document queue of the container's database.
SyncPendingPorts syncPendingPorts(ProviderContainer& container);

// The pending page's state: the summary per kind, which kinds are open, and the rows of each open
// kind. A reload reads the summary and every open kind again; documents have no rows here (they
// are managed on their own screen). Only the newest answer of each read is kept.
class SyncPendingController final : public QObject {
    Q_OBJECT

public:
    explicit SyncPendingController(SyncPendingPorts ports, QObject* parent = nullptr);

    const SyncPageLoad<std::vector<SyncQueueDomainSummary>>& summary() const { return summary_; }
    bool expanded(const std::string& domain) const { return expanded_.contains(domain); }
    // The rows of an open kind; loading until they are read.
    const SyncPageLoad<std::vector<SyncOutboxItem>>& items(const std::string& domain);

    void reload();
    void setExpanded(const std::string& domain, bool expanded);

signals:
    void changed();

private:
    void loadItems(const std::string& domain);

    SyncPendingPorts ports_;
    SyncPageLoad<std::vector<SyncQueueDomainSummary>> summary_;
    std::map<std::string, SyncPageLoad<std::vector<SyncOutboxItem>>> items_;
    std::set<std::string> expanded_;
};

}  // namespace nelvo
