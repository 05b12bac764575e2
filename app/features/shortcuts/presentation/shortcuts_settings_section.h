#pragma once

#include <QFrame>

class QCheckBox;

namespace nelvo {

class ProviderContainer;

// The shortcuts card of the settings page: the three display switches, the manager and the
// onboarding again. Hidden while the preferences are loading or could not be loaded.
class ShortcutsSettingsSection final : public QFrame {
    Q_OBJECT

public:
    explicit ShortcutsSettingsSection(ProviderContainer* container, QWidget* parent = nullptr);

    QCheckBox* hintsSwitch() const { return hints_; }
    QCheckBox* barSwitch() const { return bar_; }
    QCheckBox* floatingSwitch() const { return floating_; }

private:
    ProviderContainer* container_;
    QCheckBox* hints_;
    QCheckBox* bar_;
    QCheckBox* floating_;
};

}  // namespace nelvo
