#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QWidget>

#include <array>

class QVariantAnimation;

namespace nelvo {

// One key of the PIN keypad: a digit label or an icon, tinted when pressed, outlined when hovered.
class PinKeyButton final : public QAbstractButton {
    Q_OBJECT

public:
    PinKeyButton(const QString& label, const QIcon& icon, QWidget* parent = nullptr);

    bool isHovered() const { return hovered_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void animateTo(double emphasis);

    bool hovered_ = false;
    double emphasis_ = 0;
    QVariantAnimation* animation_;
};

// The on-screen keypad of the lock screen and the passcode dialog: 1 to 9, then the biometric key
// (an empty cell without one), 0 and the backspace key. Keys share the width in three columns and
// grow with it within a comfortable touch height.
class PinKeypad final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kMinKeyHeight = 52;
    static constexpr int kMaxKeyHeight = 84;

    explicit PinKeypad(QWidget* parent = nullptr);

    // The biometric key is offered only when there is a way to use it.
    void setBiometricAvailable(bool available);
    bool isBiometricAvailable() const { return biometricAvailable_; }

    PinKeyButton* digitKey(int digit) const { return digits_.at(std::size_t(digit)); }
    PinKeyButton* backspaceKey() const { return backspace_; }
    PinKeyButton* biometricKey() const { return biometric_; }

    // The gap between keys and a key's height for an available width.
    static int gapFor(int width);
    static int keyHeightFor(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void digitPressed(const QString& digit);
    void backspacePressed();
    void biometricPressed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateKeys();
    void placeKeys();

    std::array<PinKeyButton*, 10> digits_{};
    PinKeyButton* backspace_;
    PinKeyButton* biometric_;
    bool biometricAvailable_ = false;
};

}  // namespace nelvo
