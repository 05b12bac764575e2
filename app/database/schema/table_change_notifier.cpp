#include "database/schema/table_change_notifier.h"

#include "database/core/app_database.h"

#include <QMetaObject>

#include <algorithm>

namespace nelvo::db {

namespace detail {

struct NotifierLink {
    TableChangeNotifier* notifier = nullptr;  // cleared when the notifier goes
};

}  // namespace detail

TableChangeNotifier::TableChangeNotifier(QObject* parent)
    : QObject(parent), link_(std::make_shared<detail::NotifierLink>()) {
    link_->notifier = this;
}

TableChangeNotifier::TableChangeNotifier(AppDatabase& database, QObject* parent)
    : TableChangeNotifier(parent) {
    // The database announces on its own thread, after the commit: deliver from there directly.
    connect(&database, &AppDatabase::tablesChanged, this, [this](const QStringList& tables) {
        std::vector<std::string> names;
        names.reserve(static_cast<std::size_t>(tables.size()));
        for (const QString& table : tables) {
            names.push_back(table.toStdString());
        }
        deliver(names);
    });
}

TableChangeNotifier::~TableChangeNotifier() {
    link_->notifier = nullptr;
}

void TableChangeNotifier::publishCommitted(std::vector<std::string> tables) {
    if (tables.empty()) {
        return;
    }
    // Posted, never called here: the caller may be another thread, or a listener of this notifier.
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
