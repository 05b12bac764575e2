#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QVariantAnimation;
class QVBoxLayout;

namespace nelvo {

class AppLocalizations;
class NelvoButton;
class RegistrationErrorBanner;

// The card that holds the wizard's form: a header with the way back to sign-in, the step header,
// the error banner, the body of the current step (cross-faded on a change) and the button row.
class RegistrationFormCard final : public QWidget {
    Q_OBJECT

public:
    // The card takes ownership of the step bodies, in step order.
    explicit RegistrationFormCard(std::vector<QWidget*> bodies, QWidget* parent = nullptr);

    void retranslate(const AppLocalizations& texts);
    // Shows the body of `step`; a change of step cross-fades when `animated`.
    void setStep(int step, bool animated);
    int step() const { return step_; }
    // While a registration is in flight the three buttons are off and the main one reads "Saving…".
    void setBusy(bool busy);
    void setBanner(const std::optional<QString>& text);

    QPushButton* signInButton() const { return signIn_; }
    QPushButton* backButton() const { return back_; }
    NelvoButton* nextButton() const { return next_; }
    RegistrationErrorBanner* banner() const { return banner_; }
    QLabel* stepCounter() const { return stepCounter_; }
    QLabel* stepTitle() const { return stepTitle_; }

signals:
    void signInPressed();
    void backPressed();
    void nextPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateTexts();
    void crossFade(QWidget* from, QWidget* to);
    void finishFade();

    QLabel* title_;
    QLabel* subtitle_;
    QPushButton* signIn_;
    QLabel* stepCounter_;
    QLabel* stepTitle_;
    RegistrationErrorBanner* banner_;
    QWidget* bodyArea_;
    std::vector<QWidget*> bodies_;
    QPushButton* back_;
    NelvoButton* next_;
    QPointer<QLabel> fadingOut_;
    QPointer<QVariantAnimation> fade_;
    // Set once the page has given the texts; the step texts are read from the scope.
    bool translated_ = false;
    int step_ = 0;
    bool busy_ = false;
};

}  // namespace nelvo
