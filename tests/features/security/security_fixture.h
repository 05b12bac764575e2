#pragma once

#include "features/auth/auth_fixture.h"
#include "features/security/data/security_providers.h"
#include "features/security/presentation/security_controller.h"
#include "fixed_clock.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace nelvo::test {

// The platform's biometric check, answering as the test says.
class FakeBiometrics final : public BiometricAuthService {
public:
    QCoro::Task<SecurityBiometricCapability> capability() override {
        ++asked;
        // QCoro moves from an lvalue named in co_return; hand out a copy.
        SecurityBiometricCapability copy = offered;
        co_return copy;
    }
    QCoro::Task<bool> authenticate(std::string reason) override {
        reasons.push_back(reason);
        co_return answer;
    }

    SecurityBiometricCapability offered{true, true, {"Fingerprint"}, "Windows Hello", std::nullopt};
    bool answer = false;
    int asked = 0;
    std::vector<std::string> reasons;
};

// The idle watch's timer, ticked by the test.
struct ManualTicks {
    std::function<void()> onTick;
    std::chrono::milliseconds interval{0};
    int starts = 0;

    bool running() const { return static_cast<bool>(onTick); }
    void tick() {
        if (onTick) {
            auto copy = onTick;
            copy();
        }
    }
};

class ManualSecurityTicker final : public PeriodicTicker {
public:
    explicit ManualSecurityTicker(std::shared_ptr<ManualTicks> ticks) : ticks_(std::move(ticks)) {}
    ~ManualSecurityTicker() override { stop(); }
    void start(std::chrono::milliseconds interval, std::function<void()> onTick) override {
        ticks_->interval = interval;
        ticks_->onTick = std::move(onTick);
        ++ticks_->starts;
        active_ = true;
    }
    void stop() override {
        if (active_) {
            ticks_->onTick = {};
            active_ = false;
        }
    }

private:
    std::shared_ptr<ManualTicks> ticks_;
    bool active_ = false;
};

inline Clock::TimePoint timePointOf(const DateTime& at) {
    return Clock::TimePoint(std::chrono::microseconds(at.microsecondsSinceEpoch()));
}

// A signed-in device (or not) with the app lock on fakes for the clock, the idle timer, the
// biometric check and a cheap passcode derivation.
class SecurityTest : public AuthTest {
protected:
    static constexpr int kRounds = 10;

    ProviderContainer& securityContainer() {
        ProviderContainer& c = container();
        if (!installed_) {
            c.overrideWithValue(biometricAuthServiceProvider,
                                std::shared_ptr<BiometricAuthService>(biometrics));
            c.overrideWithValue(securityPasscodeHasherProvider, SecurityPasscodeHasher(kRounds));
            c.overrideWithValue(securityClockProvider, static_cast<const Clock*>(&clock));
            c.overrideWithValue(securityTickerFactoryProvider, SecurityTickerFactory([ticks = ticks] {
                                    return std::make_unique<ManualSecurityTicker>(ticks);
                                }));
            installed_ = true;
        }
        return c;
    }
    // The first publication of the controller (after the sign-in is restored).
    SecuritySnapshot snapshot() {
        restore();
        return runTask(securityContainer().future(securityControllerProvider));
    }
    SecuritySnapshot held() {
        return securitySnapshotOrDefault(securityContainer().read(securityControllerProvider));
    }
    // Waits for the second step of a build, the account's lists: the last read asks for the
    // passkeys, and its answer is handled within a few turns of the event loop. (A second
    // publication equal to the first notifies nobody, so it cannot be awaited as such.)
    void waitForAccount() {
        ASSERT_TRUE(waitUntil([&] { return !service.requestsTo("GET", "/auth/passkeys").empty(); }));
        QTest::qWait(300);
    }
    std::shared_ptr<SecurityController> security() {
        return securityContainer().notifier(securityControllerProvider);
    }
    std::shared_ptr<SecurityRepository> repository() {
        return securityContainer().read(securityRepositoryProvider);
    }
    void writeRecord(const std::string& userId, const std::string& text) {
        store->write(SecurityLocalDataSource::keyFor(userId), text);
    }
    SecurityLocalState storedRecord(const std::string& userId) {
        return SecurityLocalState::decode(
            store->read(SecurityLocalDataSource::keyFor(userId)).value_or("{}"));
    }
    void setTime(const DateTime& at) { clock.set(timePointOf(at)); }

    std::shared_ptr<FakeBiometrics> biometrics = std::make_shared<FakeBiometrics>();
    std::shared_ptr<ManualTicks> ticks = std::make_shared<ManualTicks>();
    FixedClock clock;

private:
    bool installed_ = false;
};

}  // namespace nelvo::test
