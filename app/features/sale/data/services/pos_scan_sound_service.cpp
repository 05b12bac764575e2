/*
 * Plays the scan click through a replaceable function and keeps its exceptions away from the
 * caller. Both play methods go through click() until dispose() sets the flag, which the provider
 * does on its own teardown.
 */
#include "features/sale/data/services/pos_scan_sound_service.h"

#include "core/logging/nelvo_logger.h"
#include "platform/services/desktop_platform_services.h"

namespace nelvo {
namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("PosScanSoundService");
    return instance;
}

}  // namespace

PosScanSoundService::Click PosScanSoundService::systemClick() {
    return [] {
        // Looked up at each click; without such a service, nothing is played.
        if (const AudioClickService* audio = platformService<AudioClickService>()) {
            audio->playClick();
        }
    };
}

PosScanSoundService::PosScanSoundService(Click click) : click_(std::move(click)) {}

void PosScanSoundService::click() const {
    try {
        // Calling an empty function would throw std::bad_function_call and log a warning at every
        // scan.
        if (click_) {
            click_();
        }
    } catch (...) {
        // A missing sound never disturbs a sale.
        logger().warning("scan_click_failed", nullptr, errorText(std::current_exception()));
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
            // The task can be dropped: QCoro tasks start at once, and this one never suspends, so
            // the flag is already set.
            QCoro::Task<void> disposing = service->dispose();
            (void)disposing;
        });
        return service;
    }};

}  // namespace nelvo
