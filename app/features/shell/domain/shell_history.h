#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace nelvo {

// The shell's own record of visited locations behind its back and forward buttons. It lives as
// long as the shell: leaving the signed-in pages starts it afresh.
class ShellHistory {
public:
    // Records a location the router now shows ("" counts as "/dashboard"). The location change
    // caused by back or forward only ends that move; a location equal to the current one adds
    // nothing; any other drops the forward entries and becomes the newest. True when it changed.
    bool push(const QString& location);

    // Moves one entry back or forward and gives the location to show (replacing the current one),
    // or nothing when there is no entry that way.
    std::optional<QString> back();
    std::optional<QString> forward();

    bool canGoBack() const { return index_ > 0; }
    bool canGoForward() const { return index_ >= 0 && index_ < entries_.size() - 1; }
    const QStringList& entries() const { return entries_; }
    qsizetype index() const { return index_; }

private:
    std::optional<QString> move(qsizetype step);

    QStringList entries_;
    qsizetype index_ = -1;
    bool navigatingHistory_ = false;
};

}  // namespace nelvo
