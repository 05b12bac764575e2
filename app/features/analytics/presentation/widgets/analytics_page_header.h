#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace nelvo {

class SpinningRefreshButton;

// How the header of an analytics page stands on the page.
enum class AnalyticsHeaderLook {
    plain,     // straight on the page's background
    card,      // on a surface card
    gradient,  // on the brand gradient, in white
};

struct AnalyticsPageHeaderSpec {
    QString name;  // the header's object name
    QString title;
    QString subtitle;  // empty: none
    AnalyticsHeaderLook look = AnalyticsHeaderLook::plain;
    QString refreshName;
    QString refreshTooltip;
    // The refresh button turns while the page loads; otherwise it is a flat icon button.
    bool spinning = false;
};

// The top of an analytics page: the title (and subtitle) at the start and the refresh button at
// the end. Pages add their own lines under the title (`titles`) and widgets before the refresh
// button (`insertTrailing`).
struct AnalyticsPageHeader {
    QWidget* frame = nullptr;
    QLabel* title = nullptr;
    QVBoxLayout* titles = nullptr;
    QHBoxLayout* row = nullptr;
    QToolButton* refresh = nullptr;
    SpinningRefreshButton* spinner = nullptr;  // the refresh button when spinning, else none

    void insertTrailing(QWidget* widget) const;
};

AnalyticsPageHeader analyticsPageHeader(const AnalyticsPageHeaderSpec& spec, QWidget* parent);

}  // namespace nelvo
