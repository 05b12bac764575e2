#pragma once

#include "core/time/one_shot_timer.h"

#include <QObject>

#include <chrono>
#include <memory>

class QLineEdit;

namespace nelvo {

// What a list page does when its page-search shortcut fires: the search field takes the focus
// with all its text selected, so typing replaces the last query, and is highlighted for a moment
// so the eye finds it. The page owns one and ends it with itself (a pending highlight ends too).
class PageSearchShortcut final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kHighlightDuration{480};

    explicit PageSearchShortcut(QObject* parent = nullptr, OneShotTimerFactory timers = makeQtOneShotTimer);
    ~PageSearchShortcut() override;

    // Does nothing while the field is not shown or cannot take the focus. A second call within
    // the highlight period starts the period again.
    void focusSearchFieldFromShortcut(QLineEdit* field);
    bool isSearchHighlighted() const { return highlighted_; }

signals:
    void highlightChanged(bool highlighted);

private:
    void setHighlighted(bool highlighted);

    std::unique_ptr<OneShotTimer> timer_;
    bool highlighted_ = false;
};

}  // namespace nelvo
