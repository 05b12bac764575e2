#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QSlider;

namespace nelvo {

// The text size control. The label and Reset follow the thumb while it is dragged; the scale is
// saved once, when the drag ends (a key or a click on the track saves at once).
class TextScaleRow final : public QWidget {
    Q_OBJECT

public:
    explicit TextScaleRow(QWidget* parent = nullptr);

    // The stored scale; the shown value takes it only when it differs from the last one handed in,
    // so a rebuild during a drag leaves the thumb where it is.
    void setStoredScale(double scale);
    void setOnSave(std::function<void(double)> onSave) { onSave_ = std::move(onSave); }

    double localScale() const { return local_; }
    QSlider* slider() const { return slider_; }
    QLabel* valueLabel() const { return value_; }
    QPushButton* resetButton() const { return reset_; }

private:
    void showLocal();
    void save();

    QSlider* slider_;
    QLabel* value_;
    QPushButton* reset_;
    std::function<void(double)> onSave_;
    double stored_ = 1.0;
    double local_ = 1.0;
};

}  // namespace nelvo
