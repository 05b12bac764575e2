#pragma once

#include "features/staff/domain/staff_records.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace nelvo {

class ProviderContainer;
class StaffPageFrame;

struct StaffActivityPageHooks {
    std::function<void(const QString& location)> go{};
    // The clock the day groups are reckoned by. Default: the system's.
    std::function<QDateTime()> now{};
};

// The event codes offered as filters, in the order of the filter row.
const std::vector<std::string>& staffActivityFilterEvents();

// "/staff/activity": the service's log of staff, role and permission changes, grouped by day,
// with one filter per event type. Only the log's first page is shown.
class StaffActivityPage final : public QWidget {
    Q_OBJECT
public:
    explicit StaffActivityPage(ProviderContainer* container, StaffActivityPageHooks hooks = {},
                               QWidget* parent = nullptr);

    void setFilter(std::optional<std::string> event);
    void refresh();

    // "denied", "loading", "error", "empty" or "timeline".
    QString bodyState() const { return bodyState_; }
    // The filter pills' texts and which one is selected.
    std::vector<std::pair<QString, bool>> pills() const;
    struct Row {
        QString title;
        QString meta;
        std::string event;
    };
    struct Group {
        QString day;
        std::vector<Row> rows;
    };
    std::vector<Group> groups() const { return groups_; }

private:
    void renderBody();
    void listenToData();

    ProviderContainer* container_;
    StaffActivityPageHooks hooks_;
    StaffPageFrame* frame_ = nullptr;
    QString bodyState_ = QStringLiteral("loading");
    std::vector<Group> groups_;

    QWidget* denied_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QVBoxLayout* headHolder_ = nullptr;
    QPointer<QWidget> head_;
    QVBoxLayout* bodyHolder_ = nullptr;
    QPointer<QWidget> body_;
};

}  // namespace nelvo
