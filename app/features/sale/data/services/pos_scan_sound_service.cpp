#include "features/sale/data/services/pos_scan_sound_service.h"

#include "platform/services/desktop_platform_services.h"

namespace nelvo {

PosScanSoundService::Click PosScanSoundService::systemClick() {
    return [] {
        if (const AudioClickService* audio = platformService<AudioClickService>()) {
            audio->playClick();
        }
    };
}

PosScanSoundService::PosScanSoundService(Click click) : click_(std::move(click)) {}

void PosScanSoundService::click() const {
    try {
        if (click_) {
            click_();
        }
    } catch (...) {
        // A missing sound never disturbs a sale.
    }
}

QCoro::Task<void> PosScanSoundService::playSuccess() {
    if (!disposed_) {
        click();
    }
    co_return;
}

void PosScanSoundService::playSuccessUnawaited() {
    if (!disposed_) {
        click();
    }
}

QCoro::Task<void> PosScanSoundService::preloadSuccessSound() {
    co_return;
}

QCoro::Task<void> PosScanSoundService::dispose() {
    disposed_ = true;
    co_return;
}

const Provider<std::shared_ptr<PosScanSoundService>> posScanSoundServiceProvider{
    "posScanSoundServiceProvider", [](Ref& ref) {
        auto service = std::make_shared<PosScanSoundService>();
        ref.onDispose([service] {
            QCoro::Task<void> disposing = service->dispose();
            (void)disposing;
        });
        return service;
    }};

}  // namespace nelvo
