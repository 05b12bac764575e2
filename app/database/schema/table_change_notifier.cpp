#include "database/schema/table_change_notifier.h"

#include "database/core/sql_connection.h"

#include <sqlite3.h>

#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <mutex>

namespace nelvo::db {

namespace detail {

struct HookContext {
    std::shared_ptr<NotifierLink> link;
    SqlConnection* connection = nullptr;
};

struct NotifierLink {
    std::mutex mutex;
    TableChangeNotifier* notifier = nullptr;  // cleared when the notifier goes
    // The hook context of each attached connection; touched on the database thread only.
    std::map<const SqlConnection*, std::unique_ptr<HookContext>> hooks;
};

}  // namespace detail

namespace {

// Runs inside the COMMIT (or the commit of an autocommit statement), on the database thread.
// Watchers re-run on their own thread after the job that committed has finished.
int onCommit(void* context) {
    auto* hook = static_cast<detail::HookContext*>(context);
    std::vector<std::string> tables = hook->connection->takeChangedTables();
    if (tables.empty()) {
        return 0;
    }
    std::lock_guard lock(hook->link->mutex);
    if (hook->link->notifier != nullptr) {
        hook->link->notifier->publishCommitted(std::move(tables));
    }
    return 0;  // never veto the commit
}

void onRollback(void* context) {
    auto* hook = static_cast<detail::HookContext*>(context);
    (void)hook->connection->takeChangedTables();
}

}  // namespace

TableChangeNotifier::TableChangeNotifier(QObject* parent)
    : QObject(parent), link_(std::make_shared<detail::NotifierLink>()) {
    link_->notifier = this;
}

TableChangeNotifier::~TableChangeNotifier() {
    std::lock_guard lock(link_->mutex);
    link_->notifier = nullptr;
}

void TableChangeNotifier::attach(SqlConnection& connection) {
    auto hook = std::make_unique<detail::HookContext>();
    hook->link = link_;
    hook->connection = &connection;
    connection.setChangeTracking(true);
    (void)connection.takeChangedTables();  // what came before is not ours to report
    sqlite3_commit_hook(connection.handle(), &onCommit, hook.get());
    sqlite3_rollback_hook(connection.handle(), &onRollback, hook.get());
    std::lock_guard lock(link_->mutex);
    link_->hooks[&connection] = std::move(hook);
}

void TableChangeNotifier::detach(SqlConnection& connection) {
    if (connection.isOpen()) {
        sqlite3_commit_hook(connection.handle(), nullptr, nullptr);
        sqlite3_rollback_hook(connection.handle(), nullptr, nullptr);
        connection.setChangeTracking(false);
    }
    std::lock_guard lock(link_->mutex);
    link_->hooks.erase(&connection);
}

void TableChangeNotifier::publishCommitted(std::vector<std::string> tables) {
    if (tables.empty()) {
        return;
    }
    // Posted, never called here: the caller may be the database thread in the middle of a commit.
    QMetaObject::invokeMethod(
        this, [this, tables = std::move(tables)] { deliver(tables); }, Qt::QueuedConnection);
}

TableChangeNotifier::Subscription TableChangeNotifier::subscribe(std::vector<std::string> tables,
                                                                 Listener listener) {
    const std::uint64_t id = nextId_++;
    Watcher watcher;
    watcher.tables.insert(tables.begin(), tables.end());
    watcher.listener = std::move(listener);
    watchers_.emplace(id, std::move(watcher));
    return Subscription(link_, id);
}

void TableChangeNotifier::deliver(const std::vector<std::string>& tables) {
    std::vector<std::uint64_t> due;
    for (const auto& [id, watcher] : watchers_) {
        if (std::any_of(tables.begin(), tables.end(),
                        [&](const std::string& table) { return watcher.tables.count(table) > 0; })) {
            due.push_back(id);
        }
    }
    for (std::uint64_t id : due) {
        // A listener may have unsubscribed another (or itself) meanwhile.
        const auto it = watchers_.find(id);
        if (it != watchers_.end()) {
            const Listener listener = it->second.listener;
            listener(tables);
        }
    }
}

TableChangeNotifier::Subscription::Subscription(Subscription&& other) noexcept
    : link_(std::move(other.link_)), id_(other.id_) {
    other.id_ = 0;
}

TableChangeNotifier::Subscription& TableChangeNotifier::Subscription::operator=(
    Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        link_ = std::move(other.link_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

TableChangeNotifier::Subscription::~Subscription() {
    reset();
}

void TableChangeNotifier::Subscription::reset() {
    if (const auto link = link_.lock(); link && id_ != 0) {
        // On the notifier's thread, which is also the only thread that destroys the notifier.
        if (link->notifier != nullptr) {
            link->notifier->watchers_.erase(id_);
        }
    }
    link_.reset();
    id_ = 0;
}

}  // namespace nelvo::db
