#pragma once

#include "core/state/provider.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace nelvo {

// Audible feedback for an accepted scan: the platform's click. No failure of the sound reaches a
// caller, and once disposed the service stays silent.
class PosScanSoundService {
public:
    // Asks the platform for its click; may fail, the service swallows it.
    using Click = std::function<void()>;

    explicit PosScanSoundService(Click click = systemClick());

    QCoro::Task<void> playSuccess();
    void playSuccessUnawaited();
    // The click needs no preparation.
    QCoro::Task<void> preloadSuccessSound();
    QCoro::Task<void> dispose();
    bool isDisposed() const { return disposed_; }

    // The click of this platform (a Windows system sound, a short generated click elsewhere).
    static Click systemClick();

private:
    void click() const;

    Click click_;
    bool disposed_ = false;
};

extern const Provider<std::shared_ptr<PosScanSoundService>> posScanSoundServiceProvider;

}  // namespace nelvo
