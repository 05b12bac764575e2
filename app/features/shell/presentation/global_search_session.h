#pragma once

#include "core/session/app_session.h"
#include "core/time/one_shot_timer.h"
#include "features/shell/data/global_search_record_source.h"
#include "features/shell/domain/global_search_item.h"
#include "features/shell/domain/nav_entry.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace nelvo {

// The words the search's own entries carry.
struct GlobalSearchTexts {
    QString recentlyVisited;   // subtitle of a recently visited place
    QString manualSync;        // "Manual sync"
    QString manualSyncDetail;  // "Sync pending offline jobs"
    QString signOut;           // "Sign out"
    SearchRecordLabels records;
};

struct GlobalSearchInputs {
    QStringList history;
    std::vector<NavEntry> entries;
    std::optional<AppSession> session;
};

// The state of one opening of the global search: the text in effect (applied 260 ms after the
// last edit), the scope, the order, the keyboard highlight, the records found for the text, and
// the rows made of them. Each record list answers on its own; a slow answer for an older text is
// dropped.
class GlobalSearchSession final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDebounce{260};

    struct Actions {
        std::function<void()> manualSync;
        std::function<void()> signOut;
    };

    GlobalSearchSession(GlobalSearchRecordSources sources, GlobalSearchInputs inputs, GlobalSearchTexts texts,
                        Actions actions, const OneShotTimerFactory& timers = makeQtOneShotTimer,
                        QObject* parent = nullptr);
    ~GlobalSearchSession() override;

    // The field's text changed: applied after the debounce.
    void textEdited(const QString& text);
    // Applied at once (a recent search term was picked).
    void applyText(const QString& text);
    void setFilter(SearchFilter filter);
    void setSort(SearchSort sort);
    void moveHighlight(int step);

    const QString& query() const { return query_; }
    SearchFilter filter() const { return filter_; }
    SearchSort sort() const { return sort_; }
    int highlight() const { return highlight_; }
    // In display order.
    const std::vector<GlobalSearchItem>& rows() const { return rows_; }
    // The highlighted row, if any.
    const GlobalSearchItem* highlightedRow() const;

signals:
    void changed();

private:
    void fetchRecords();
    void rebuild();

    GlobalSearchRecordSources sources_;
    GlobalSearchInputs inputs_;
    GlobalSearchTexts texts_;
    Actions actions_;
    std::unique_ptr<OneShotTimer> debounce_;
    QString query_;
    SearchFilter filter_ = SearchFilter::all;
    SearchSort sort_ = SearchSort::relevance;
    int highlight_ = -1;
    std::uint64_t generation_ = 0;
    std::map<std::size_t, std::vector<SearchRecordFields>> found_;
    std::vector<GlobalSearchItem> rows_;
};

}  // namespace nelvo
