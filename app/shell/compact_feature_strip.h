#pragma once

#include "features/shell/domain/nav_entry.h"

#include <QWidget>

#include <vector>

class QHBoxLayout;

namespace nelvo {

// The compact layout's navigation: one chip per entry in a sideways-scrolling row, the current
// one filled with the brand gradient.
class CompactFeatureStrip final : public QWidget {
    Q_OBJECT

public:
    explicit CompactFeatureStrip(QWidget* parent = nullptr);

    void setEntries(const std::vector<NavEntry>& entries);
    void setLocation(const QString& location);
    void setWindowWidth(int width);
    // The ids of the chips drawn active.
    QStringList activeIds() const;
    QWidget* chip(const QString& id) const;

signals:
    void navigate(const QString& location);

private:
    QHBoxLayout* row_;
    std::vector<QWidget*> chips_;
    QString location_;
    int windowWidth_ = 1200;
};

}  // namespace nelvo
