#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace nelvo {
class AppDatabase;
}

namespace nelvo::db {

class TableChangeNotifier;

namespace detail {
struct NotifierLink;
}

// Tells watchers which tables a committed write changed: the listeners of those tables, and only
// those, run on the notifier's thread after the commit. The database reports its committed writes
// here (a rolled-back write reports nothing).
class TableChangeNotifier final : public QObject {
public:
    using Listener = std::function<void(const std::vector<std::string>& changedTables)>;

    // Unsubscribes when destroyed.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();
        void reset();

    private:
        friend class TableChangeNotifier;
        Subscription(std::weak_ptr<detail::NotifierLink> link, std::uint64_t id)
            : link_(std::move(link)), id_(id) {}
        std::weak_ptr<detail::NotifierLink> link_;
        std::uint64_t id_ = 0;
    };

    explicit TableChangeNotifier(QObject* parent = nullptr);
    // Told by the database of every write unit that committed and changed rows.
    explicit TableChangeNotifier(AppDatabase& database, QObject* parent = nullptr);
    ~TableChangeNotifier() override;

    // Any thread, while the notifier lives: the tables of a committed write. Listeners run later,
    // on the notifier's thread.
    void publishCommitted(std::vector<std::string> tables);

    // Notifier's thread. The listener runs after each committed write that changed one of `tables`.
    [[nodiscard]] Subscription subscribe(std::vector<std::string> tables, Listener listener);

private:
    void deliver(const std::vector<std::string>& tables);

    struct Watcher {
        std::set<std::string, std::less<>> tables;
        Listener listener;
    };
    std::shared_ptr<detail::NotifierLink> link_;
    std::map<std::uint64_t, Watcher> watchers_;
    std::uint64_t nextId_ = 1;
};

}  // namespace nelvo::db
