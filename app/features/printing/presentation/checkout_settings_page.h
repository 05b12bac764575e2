#pragma once

#include "features/printing/domain/printing_settings.h"

#include <QWidget>

namespace nelvo {

class ProviderContainer;
class SettingSwitch;

// "/settings/checkout": what follows a completed sale, the success dialog and the return to the
// sale screen. How checkout combines the two is checkout's business.
class CheckoutSettingsPage final : public QWidget {
    Q_OBJECT
public:
    explicit CheckoutSettingsPage(ProviderContainer& container, QWidget* parent = nullptr);

    SettingSwitch* successDialogSwitch() const { return successDialog_; }
    SettingSwitch* returnToPosSwitch() const { return returnToPos_; }

private:
    void showSettings(const PrintingSettings& settings);

    SettingSwitch* successDialog_ = nullptr;
    SettingSwitch* returnToPos_ = nullptr;
};

}  // namespace nelvo
