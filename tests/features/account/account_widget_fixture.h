#pragma once

#include "features/account/presentation/account_menu_button.h"
#include "features/account/presentation/account_menu_content.h"
#include "features/security/presentation/security_controller.h"

#include "features/auth/auth_fixture.h"
#include "platform/preferences_store.h"
#include "platform/preferences_store_provider.h"

#include <QDir>
#include <QHBoxLayout>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

namespace nelvo::test {

// A signed-in owner of the fake service and a window to put the account screens in.
class AccountWidgetTest : public AuthTest {
protected:
    void SetUp() override {
        AuthTest::SetUp();
        // Settings saved by a test stay in its temporary folder.
        container().overrideWithValue(preferencesStoreProvider,
                                      std::shared_ptr<PreferencesStore>(preferences));
    }

    void signIn() {
        storeSignedInSession();
        restore();
        runTask(container().future(securityControllerProvider));
    }

    // The seeded owner and tenant as the service will answer them from now on.
    Json& seededOwner() { return service.state()["auth"]["users"][0]; }
    Json& seededTenant() { return service.state()["auth"]["tenants"]["ACME"]; }

    // A window with a top bar whose end holds the account button.
    AccountMenuButton* showMenuButton(bool compact, QSize size = QSize(1180, 760)) {
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto* bar = new QWidget(window.get());
        bar->setGeometry(0, 0, size.width(), 64);
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(16, 10, 16, 10);
        row->addStretch(1);
        AccountMenuButton::Actions actions;
        actions.navigate = [this](const QString& location) {
            navigations.push_back(location);
            openWhenActing.push_back(button->isMenuOpen());
        };
        actions.openShortcuts = [this] {
            ++shortcutsOpened;
            openWhenActing.push_back(button->isMenuOpen());
        };
        actions.toggleTheme = [this] {
            ++themeToggles;
            openWhenActing.push_back(button->isMenuOpen());
        };
        button = new AccountMenuButton(&container(), actions, compact, bar);
        row->addWidget(button);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return button;
    }

    void clickButton() { QTest::mouseClick(button, Qt::LeftButton); }
    // A click where the user would click: on whatever widget lies at that point of the window.
    void clickWindowAt(QPoint point) {
        QWidget* target = window->childAt(point);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window.get(), point));
        QTest::qWait(0);
    }

    static QString screenshotDir() {
        const QString dir = QDir::currentPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        return dir;
    }

    std::shared_ptr<QSettingsPreferencesStore> preferences =
        std::make_shared<QSettingsPreferencesStore>(filePath("preferences.ini"));
    std::unique_ptr<QWidget> window;
    AccountMenuButton* button = nullptr;
    std::vector<QString> navigations;
    std::vector<bool> openWhenActing;
    int shortcutsOpened = 0;
    int themeToggles = 0;
};

}  // namespace nelvo::test
