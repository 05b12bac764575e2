#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace nelvo {

// The rounded, outlined card the sync pages list their entries in; the caller fills its column.
// With an action, a click anywhere on it runs the action.
class SyncCard final : public QWidget {
    Q_OBJECT

public:
    enum class Fill { surface, highest };

    SyncCard(int radius, int inset, Fill fill = Fill::surface, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return column_; }
    void setOnPressed(std::function<void()> onPressed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int radius_;
    Fill fill_;
    QVBoxLayout* column_;
    std::function<void()> onPressed_;
};

}  // namespace nelvo
