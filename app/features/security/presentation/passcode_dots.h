#pragma once

#include <QWidget>

#include <vector>

class QVariantAnimation;

namespace nelvo {

// A centred row of dots, as many as the code has digits, filled up to the digits typed.
class PasscodeDots final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFilledSize = 16;
    static constexpr int kEmptySize = 14;

    explicit PasscodeDots(int length = 4, QWidget* parent = nullptr);

    void setLength(int length);
    void setFilled(int filled);
    int length() const { return length_; }
    int filled() const { return filled_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int length_;
    int filled_ = 0;
    // 0..1 per dot, eased towards filled or empty.
    std::vector<double> fill_;
    QVariantAnimation* animation_;
};

}  // namespace nelvo
