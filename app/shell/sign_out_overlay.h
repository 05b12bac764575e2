#pragma once

#include <QImage>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace nelvo {

class BrandWordmark;
class ProgressRing;

// What covers the signed-in application while a sign-out runs: the screen beneath blurred and
// darkened, with the wordmark, a turning ring and "Signing out…" in the middle. No controls: it
// goes when the sign-out is over.
class SignOutOverlay final : public QWidget {
    Q_OBJECT

public:
    static constexpr double kBlurSigma = 18;
    static constexpr double kScrimOpacity = 0.55;
    static constexpr int kWordmarkWidth = 140;

    // `beneath`: a picture of what the overlay covers (blurred here); may be null.
    explicit SignOutOverlay(const QImage& beneath, QWidget* parent = nullptr);

    const QImage& backdrop() const { return backdrop_; }
    QString title() const;
    QString subtitle() const;
    BrandWordmark* wordmark() const { return wordmark_; }
    ProgressRing* ring() const { return ring_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void retranslate();
    void updateWordmark();

    QImage backdrop_;
    QVBoxLayout* column_;
    BrandWordmark* wordmark_ = nullptr;
    QString wordmarkLanguage_;
    ProgressRing* ring_;
    QLabel* title_;
    QLabel* subtitle_;
};

}  // namespace nelvo
