#include "app_flow_fixture.h"

#include "features/security/presentation/security_controller.h"
#include "root/startup/nelvo_pos_bootstrap.h"
#include "shell/app_shell.h"
#include "shell/modal_layer.h"

#include <QEvent>
#include <QWindow>

#include <memory>

namespace nelvo::test {
namespace {

// Every frame the window is about to draw, from the end of the splash: whether the signed-in shell
// would show in it with no lock over it.
class ShellFrameWatch final : public QObject {
public:
    explicit ShellFrameWatch(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~ShellFrameWatch() override { qApp->removeEventFilter(this); }

    int frames = 0;
    int framesWithTheShellUncovered = 0;
    bool lockSeen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest &&
            (watched == window_ || watched == window_->windowHandle()) && !lockSeen) {
            ++frames;
            for (AppShell* shell : window_->findChildren<AppShell*>()) {
                if (!shell->isVisible()) {
                    continue;
                }
                ModalLayer* lock = shell->lockLayer();
                if (lock != nullptr && lock->isVisible() && !lock->isFadingIn() &&
                    lock->geometry().contains(window_->rect())) {
                    lockSeen = true;
                } else {
                    ++framesWithTheShellUncovered;
                }
            }
        }
        return false;
    }

private:
    QWidget* window_;
};

// A till whose user keeps a passcode and unlocks at every start.
class LockAtLaunchTest : public AppAgainstServiceTest {};

TEST_F(LockAtLaunchTest, NoFrameAfterTheSplashShowsTheSignedInShellBeforeTheLock) {
    ASSERT_NO_FATAL_FAILURE(signInAsOwner());
    runTask(
        container->notifier(securityControllerProvider)->createPasscode("1357", SecurityPasscodeType::pin4));
    ASSERT_EVENTUALLY(container->read(securityControllerProvider).valueOrNull() != nullptr &&
                      container->read(securityControllerProvider).valueOrNull()->hasPasscode());

    // The start of the host: the splash runs its course, then the application fades in behind it.
    app.reset();
    container.reset();
    prepareContainer();
    NelvoPosApp* root = nullptr;
    auto bootstrap = std::make_unique<NelvoPosBootstrap>(SplashTexts{}, [&]() -> QWidget* {
        root = new NelvoPosApp(container);
        return root;
    });
    bootstrap->resize(windowSize);
    ShellFrameWatch watch(bootstrap.get());
    bootstrap->show();

    ASSERT_EVENTUALLY(watch.lockSeen);
    EXPECT_GT(watch.frames, 0);
    EXPECT_EQ(watch.framesWithTheShellUncovered, 0) << "of " << watch.frames << " frames";
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->router().current().location.toString(), QStringLiteral("/pos"));
    bootstrap.reset();
}

}  // namespace
}  // namespace nelvo::test
