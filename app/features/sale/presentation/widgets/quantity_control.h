#pragma once

#include "core/time/one_shot_timer.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QStackedWidget;
class QToolButton;

namespace nelvo {

// The compact quantity stepper of the sale screen: minus, the quantity, plus. A press steps by one,
// holding repeats, and the quantity itself opens a field for typing. It never keeps the quantity:
// the owner passes it in and receives each new value.
class QuantityControl final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHoldDelayMs = 400;
    static constexpr int kRepeatIntervalMs = 80;

    // The hold timer comes from `timers`; the event loop's own when none is given.
    explicit QuantityControl(QWidget* parent = nullptr, OneShotTimerFactory timers = {});

    void setValue(double value);
    void setMaximum(std::optional<double> max);
    void setOnChanged(std::function<void(double)> onChanged) { onChanged_ = std::move(onChanged); }
    // Called when an increase is refused at the limit or a value is cut to it.
    void setOnMaxReached(std::function<void()> onMaxReached) { onMaxReached_ = std::move(onMaxReached); }

    double value() const { return value_; }
    bool isEditing() const;
    QToolButton* minusButton() const { return minus_; }
    QToolButton* plusButton() const { return plus_; }
    QToolButton* valueButton() const { return valueButton_; }
    QLineEdit* field() const { return field_; }

    void startEditing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(double delta);
    void release(double delta);
    void cancelPress();
    void tick();
    void applyDelta(double delta);
    void commitEdit();
    void reachedMax();
    void refresh();

    double value_ = 0;
    std::optional<double> max_;
    std::function<void(double)> onChanged_;
    std::function<void()> onMaxReached_;
    QToolButton* minus_;
    QToolButton* plus_;
    QToolButton* valueButton_;
    QLineEdit* field_;
    QStackedWidget* valueArea_;
    std::unique_ptr<OneShotTimer> holdTimer_;
    // The button whose press is being held; none when idle.
    QToolButton* held_ = nullptr;
    double holdDelta_ = 0;
    bool repeating_ = false;
    bool committing_ = false;
};

}  // namespace nelvo
