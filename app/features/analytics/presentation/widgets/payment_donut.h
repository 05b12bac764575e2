#pragma once

#include <QRgb>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace nelvo {

// A donut of shares, from the top, clockwise, in proportion to the values whatever their sum; the
// section under the pointer is drawn larger. Two centre lines are written in the hole.
class PaymentDonut final : public QWidget {
    Q_OBJECT

public:
    struct Section {
        double value = 0;
        QRgb colour = 0;
    };

    explicit PaymentDonut(QWidget* parent = nullptr);
    void setSections(std::vector<Section> sections);
    void setCentre(const QString& top, const QString& bottom);
    // The section at a point of the widget, or -1.
    int sectionAt(const QPointF& point) const;
    int touchedIndex() const { return touched_; }
    void setOnTouched(std::function<void(int)> onTouched) { onTouched_ = std::move(onTouched); }
    QSize sizeHint() const override { return {200, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void touch(int index);
    QRectF ring() const;

    std::vector<Section> sections_;
    QString top_;
    QString bottom_;
    int touched_ = -1;
    std::function<void(int)> onTouched_;
};

}  // namespace nelvo
