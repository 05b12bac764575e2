#pragma once

#include <QWidget>

namespace nelvo {

class ProviderContainer;
class SecurityPanel;

// What covers the window while the app lock is on. Over the plain lock surface it says, when the
// signed-in user's lock record cannot be read, why the application stays locked, and offers the
// one way on: signing out with a reset of this device's lock.
class SecurityLockCover final : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of `surface`, the look of the lock underneath.
    SecurityLockCover(ProviderContainer* container, QWidget* surface, QWidget* parent = nullptr);

    // Shown while the record cannot be read.
    SecurityPanel* resetPanel() const { return resetPanel_; }
    // Clears the lock record and signs out.
    void reset();

private:
    void refresh();

    ProviderContainer* container_;
    SecurityPanel* resetPanel_ = nullptr;
    bool resetting_ = false;
};

}  // namespace nelvo
