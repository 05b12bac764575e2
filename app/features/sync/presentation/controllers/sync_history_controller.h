#pragma once

#include "database/tables/sync_session_entries.h"
#include "features/sync/presentation/controllers/sync_page_load.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <vector>

namespace nelvo {

class ProviderContainer;

struct SyncHistoryPorts {
    // The latest sync passes of this device, newest first.
    std::function<QCoro::Task<std::vector<db::SyncSessionEntry>>()> sessions{};
};

// The sync bookkeeping of the container's database.
SyncHistoryPorts syncHistoryPorts(ProviderContainer& container);

// The sync history page's list: read again on each reload, only the newest answer kept.
class SyncHistoryController final : public QObject {
    Q_OBJECT

public:
    explicit SyncHistoryController(SyncHistoryPorts ports, QObject* parent = nullptr);

    const SyncPageLoad<std::vector<db::SyncSessionEntry>>& sessions() const { return sessions_; }
    void reload();

signals:
    void changed();

private:
    SyncHistoryPorts ports_;
    SyncPageLoad<std::vector<db::SyncSessionEntry>> sessions_;
};

}  // namespace nelvo
