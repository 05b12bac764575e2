#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QSlider;
class QPushButton;

namespace nelvo {

// A labelled slider with a pixel read-out, a reset button (while the value differs from the reset
// value) and a hint line. The hint is drawn at the chosen size when the slider picks a text size;
// for other quantities (offsets, margins, seconds, counts) it keeps a fixed size, since a size of
// 0 or below cannot be drawn.
class TextSizeSlider final : public QWidget {
    Q_OBJECT

public:
    struct Options {
        QString label;
        double value = 0;
        double minimum = 0;
        double maximum = 1;
        int divisions = 1;
        std::function<void(double)> onChanged;
        QString hint;
        std::optional<double> resetValue;
        bool hintAtValue = true;
    };

    explicit TextSizeSlider(Options options, QWidget* parent = nullptr);

    // A value given by the page later takes over the local one.
    void setValue(double value);
    double value() const { return value_; }
    QSlider* slider() const { return slider_; }
    QPushButton* resetButton() const { return reset_; }
    QLabel* readOut() const { return readOut_; }
    QLabel* hintLabel() const { return hint_; }

private:
    void display(double value);
    double valueAt(int step) const;

    Options options_;
    double value_;
    QLabel* readOut_;
    QPushButton* reset_;
    QSlider* slider_;
    QLabel* hint_;
};

}  // namespace nelvo
