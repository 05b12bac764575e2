#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace nelvo {

struct DebtChartSection {
    double value = 0.0;
    QColor color;
};

// A ring of sections in order, a gap of `gap` degrees between them. The section `highlighted`
// names is drawn wider with its count as its title; with `showCountsAlways` every section with a
// count of at least 1 shows it. The pointer over a section (pressed, moving or hovering) is handed
// to the touch callback, none when it leaves.
class DebtRingChart final : public QWidget {
    Q_OBJECT
public:
    struct Style {
        int centreSpace = 28;
        int radius = 44;
        int highlightedRadius = 52;
        double gapDegrees = 2.0;
        bool showCountsAlways = false;
    };

    DebtRingChart(Style style, QWidget* parent = nullptr);
    void setSections(std::vector<DebtChartSection> sections);
    void setHighlighted(std::optional<int> index);
    std::optional<int> highlighted() const { return highlighted_; }
    void setOnTouch(std::function<void(std::optional<int>)> onTouch);
    // The section under a point of the widget, none outside the ring.
    std::optional<int> sectionAt(const QPointF& point) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void touch(std::optional<int> index);

    Style style_;
    std::vector<DebtChartSection> sections_;
    std::optional<int> highlighted_;
    std::function<void(std::optional<int>)> onTouch_;
};

// Bars in order on a value axis whose top is 1.2 times the largest value, with horizontal grid
// lines and a label under each bar; no other axis labels, no border.
class DebtBarChart final : public QWidget {
    Q_OBJECT
public:
    explicit DebtBarChart(QWidget* parent = nullptr);
    void setBars(std::vector<DebtChartSection> bars, std::vector<QString> labels);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<DebtChartSection> bars_;
    std::vector<QString> labels_;
};

}  // namespace nelvo
