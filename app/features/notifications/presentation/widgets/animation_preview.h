#pragma once

#include "features/notifications/presentation/widgets/studio_patch.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace nelvo {

// The motion choices (entry, exit and icon animation, curve), the speed slider and a button that
// posts a notification with the current settings.
class AnimationPreview final : public QWidget {
    Q_OBJECT

public:
    AnimationPreview(const NotificationUIPreferences& preferences, NotificationPreferencesPatch patch,
                     QWidget* parent = nullptr);

    void setPreferences(const NotificationUIPreferences& preferences);

    QComboBox* entryBox() const { return entry_; }
    QComboBox* exitBox() const { return exit_; }
    QComboBox* iconBox() const { return icon_; }
    QComboBox* curveBox() const { return curve_; }
    QSlider* speedSlider() const { return speed_; }
    QLabel* speedHeading() const { return speedHeading_; }
    QPushButton* testButton() const { return test_; }

private:
    NotificationPreferencesPatch patch_;
    QComboBox* entry_;
    QComboBox* exit_;
    QComboBox* icon_;
    QComboBox* curve_;
    QLabel* speedHeading_;
    QSlider* speed_;
    QPushButton* test_;
};

}  // namespace nelvo
