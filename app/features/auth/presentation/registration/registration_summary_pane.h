#pragma once

#include "features/auth/presentation/registration/registration_layout.h"

#include <QWidget>

#include <vector>

class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace nelvo {

class BrandWordmark;

// A tile of the step rail: the step number in a circle and the step's title, coloured by whether
// the step is done, current or still to come.
class RegistrationStepRailTile final : public QWidget {
    Q_OBJECT

public:
    RegistrationStepRailTile(int index, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setState(registration_layout::StepRailState state);
    registration_layout::StepRailState state() const { return state_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int index_;
    QString title_;
    registration_layout::StepRailState state_ = registration_layout::StepRailState::later;
};

// The pane beside (or above) the form: the brand, a headline and the step rail, on a light brand
// tint with a border on its end side (its bottom when it stands above the form).
class RegistrationSummaryPane final : public QWidget {
    Q_OBJECT

public:
    explicit RegistrationSummaryPane(QWidget* parent = nullptr);

    void setLanguageCode(const QString& languageCode);
    void setTexts(const QString& headline, const QString& subtitle, const std::vector<QString>& stepTitles);
    void setCurrentStep(int step);
    // Beside the form the border runs down its end side, above the form along its bottom.
    void setBesideForm(bool beside);
    const std::vector<RegistrationStepRailTile*>& tiles() const { return tiles_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BrandWordmark* wordmark_;
    QLabel* headline_;
    QLabel* subtitle_;
    std::vector<RegistrationStepRailTile*> tiles_;
    QVBoxLayout* layout_ = nullptr;
    QBoxLayout* rail_ = nullptr;
    bool beside_ = true;
};

}  // namespace nelvo
