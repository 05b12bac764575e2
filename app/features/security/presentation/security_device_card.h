#pragma once

#include "core/session/device_snapshot.h"

#include <QStringList>
#include <QWidget>

namespace nelvo {

class SecurityPanel;
struct SecuritySnapshot;

// One registered device of the account as the user sees it: the local alias
// (else the service's name), what it runs on, whether it is this device and
// trusted, its app version, last sign-in and last activity. `menu` sits at the
// header's end and `actions` (either may be null) below.
class SecurityDeviceCard final : public QWidget {
    Q_OBJECT

public:
    SecurityDeviceCard(const DeviceSnapshot& device, const SecuritySnapshot& snapshot, QWidget* menu,
                       QWidget* actions = nullptr, QWidget* parent = nullptr);

    const DeviceSnapshot& device() const { return device_; }
    SecurityPanel* panel() const { return panel_; }
    QString title() const;
    QString subtitle() const;
    QStringList chipLabels() const;
    QStringList lines() const;

private:
    DeviceSnapshot device_;
    SecurityPanel* panel_;
    QWidget* chips_;
    QWidget* lines_;
};

}  // namespace nelvo
