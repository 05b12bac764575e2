#include "core/root/page_registry.h"
#include "design_system/theme/nelvo_text_style.h"
#include "features/auth/auth_fixture.h"
#include "features/notifications/data/notification_preferences_providers.h"
#include "features/notifications/presentation/notification_preferences_controller.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/notifications/presentation/notification_widget.h"
#include "features/notifications/presentation/pages/notification_preferences_screen.h"
#include "features/notifications/presentation/widgets/animation_preview.h"
#include "features/notifications/presentation/widgets/text_size_slider.h"
#include "features/notifications/presentation/widgets/theme_customizer.h"
#include "platform/preferences_store.h"

#include "eventually.h"
#include "features/notifications/presentation/notification_host.h"
#include "fixed_clock.h"
#include "manual_timers.h"
#include "run_task.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

namespace nelvo::test {
namespace {

class NotificationStudioTest : public AuthTest {
protected:
    void SetUp() override {
        AuthTest::SetUp();
        ProviderContainer& c = container();
        c.overrideWithValue(preferencesStoreProvider, std::static_pointer_cast<PreferencesStore>(prefsStore));
        c.overrideWithValue(notificationPreferencesClockProvider, static_cast<const Clock*>(&clock));
        restore();
        runTask(c.future(notificationPreferencesControllerProvider));
        NotificationService::attach(&queue);
        // As the root application does: the queue follows the effective record.
        c.listen(
            notificationPreferencesValueProvider, &queue,
            [this](const NotificationUIPreferences& p) { queue.setPreferences(p); }, true);
        page = std::make_unique<NotificationPreferencesScreen>(&c);
        page->resize(1000, 900);
        page->show();
    }
    void TearDown() override {
        page.reset();
        NotificationService::attach(nullptr);
        AuthTest::TearDown();
    }
    NotificationUIPreferences current() { return container().read(notificationPreferencesValueProvider); }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    std::shared_ptr<InMemoryPreferencesStore> prefsStore = std::make_shared<InMemoryPreferencesStore>();
    FixedClock clock;
    int next = 0;
    NotificationQueueController queue{[this] { return QStringLiteral("n%1").arg(++next); }, clock};
    std::unique_ptr<NotificationPreferencesScreen> page;
};

TEST_F(NotificationStudioTest, TheRouteIsRegisteredAndTheSampleIsAPreview) {
    EXPECT_NE(PageRegistry::instance().find("NotificationPreferencesScreen"), nullptr);
    ASSERT_NE(page->sampleCard(), nullptr);
    EXPECT_EQ(page->sampleCard()->entry().id, "preview");
    EXPECT_FALSE(page->sampleCard()->remaining()) << "a preview has no display time";
    page->sendTestButton()->click();
    ASSERT_EQ(queue.entries().size(), 1);
    EXPECT_EQ(queue.entries()[0].title, "Preview notification");
    page->dismissAllButton()->click();
    EXPECT_TRUE(queue.entries().isEmpty());
}

TEST_F(NotificationStudioTest, TheSampleCastsItsShadowsBelowIt) {
    NotificationWidget* sample = page->sampleCard();
    ASSERT_NE(sample, nullptr);
    ASSERT_EVENTUALLY(sample->surfaceOpacity() == 1.0);
    QWidget* stage = sample->parentWidget();
    const QImage image = stage->grab().toImage();
    const QRect card = sample->geometry();
    const int below = qAlpha(image.pixel(card.center().x(), card.bottom() + 14));
    EXPECT_GT(below, 8) << "the dark shadow under the card";
}

TEST_F(NotificationStudioTest, ProfilesSaveApplyAndDelete) {
    EXPECT_FALSE(page->deleteProfileButton()->isVisibleTo(page.get())) << "default has no delete button";
    page->profileNameField()->setText("   ");
    page->saveProfileButton()->click();
    EXPECT_EQ(page->profileNameField()->text(), "   ") << "a blank name does nothing";
    EXPECT_EQ(current().profiles.size(), 1);

    page->profileNameField()->setText(" Floor ");
    page->saveProfileButton()->click();
    settle();
    EXPECT_TRUE(page->profileNameField()->text().isEmpty());
    EXPECT_EQ(current().profiles.keys(), (QStringList{"default", "Floor"}));
    EXPECT_EQ(page->profileBox()->currentText(), "Floor");
    EXPECT_EQ(page->profileBox()->itemText(0), "Default");
    EXPECT_TRUE(page->deleteProfileButton()->isVisibleTo(page.get()));

    page->deleteProfileButton()->click();
    settle();
    EXPECT_EQ(current().profiles.keys(), QStringList{"default"});
    EXPECT_EQ(current().activeProfileName, "default");
}

TEST_F(NotificationStudioTest, SlidersSaveTheirStepsAndHintsKeepAReadableSize) {
    TextSizeSlider* title = page->slider("titleSize");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->resetButton()->isVisibleTo(title));
    title->slider()->setValue(1);
    settle();
    EXPECT_EQ(current().titleSize, 10.875);
    EXPECT_EQ(title->readOut()->text(), "11 px");
    EXPECT_TRUE(title->resetButton()->isVisibleTo(title));
    EXPECT_EQ(title->hintLabel()->font().pointSizeF(), nelvoFont(10.875).pointSizeF());
    title->resetButton()->click();
    settle();
    EXPECT_EQ(current().titleSize, 16);

    // Offsets, margins, seconds and counts are not text sizes: their hints stay readable at 0 or below.
    for (const char* name :
         {"offsetX", "offsetY", "edgeMargin", "defaultDuration", "duration.loading", "maxStackCount"}) {
        SCOPED_TRACE(name);
        TextSizeSlider* s = page->slider(name);
        ASSERT_NE(s, nullptr);
        s->slider()->setValue(0);
        EXPECT_EQ(s->hintLabel()->font().pointSizeF(), nelvoFont(14).pointSizeF());
    }
    settle();
    EXPECT_EQ(current().offsetX, -120);
    EXPECT_EQ(current().durationByType.value("loading"), 0);
    EXPECT_EQ(current().maxStackCount, 1);

    page->stackSwitch()->click();
    settle();
    EXPECT_FALSE(current().stackNotifications);
    EXPECT_FALSE(page->slider("maxStackCount")->isVisibleTo(page.get()));
    page->stackSwitch()->click();
    settle();
    EXPECT_TRUE(page->slider("maxStackCount")->isVisibleTo(page.get()));
    EXPECT_EQ(page->slider("maxStackCount")->value(), 1);
}

TEST_F(NotificationStudioTest, ChipsAndEditorsSaveIntoTheirFields) {
    page->booleanChip(1)->click();  // show timestamp
    settle();
    EXPECT_TRUE(current().showTimestamp);
    EXPECT_TRUE(page->booleanChip(1)->isChecked());

    for (NotificationType type : kAllNotificationTypes) {
        page->typeChip(type)->click();
    }
    settle();
    EXPECT_TRUE(current().enabledTypes.isEmpty());
    page->sendTestButton()->click();
    EXPECT_TRUE(queue.entries().isEmpty()) << "every type switched off";
    page->typeChip(NotificationType::error)->click();
    settle();
    EXPECT_EQ(current().enabledTypes, QStringList{"error"});

    ThemeCustomizer* theme = page->themeCustomizer();
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(theme->baseChip(i)->isChecked()) << "the default pair is no palette";
    }
    theme->baseChip(2)->click();
    settle();
    EXPECT_EQ(current().backgroundColors, NotificationColors({0xFFF59E0B, 0xFFF97316}));
    EXPECT_TRUE(theme->baseChip(2)->isChecked());
    theme->typeChip(NotificationType::info, 5)->click();
    settle();
    EXPECT_EQ(current().variantColors.value("info"), NotificationColors({0xFF0F766E, 0xFF0EA5E9}));

    AnimationPreview* motion = page->animationPreview();
    EXPECT_EQ(motion->entryBox()->itemText(4), "None");
    motion->speedSlider()->setValue(7);
    settle();
    EXPECT_EQ(current().animationDurationMs, 500);
    EXPECT_EQ(motion->speedHeading()->text(), "Animation speed: 500 ms");
    motion->testButton()->click();
    EXPECT_TRUE(queue.entries().isEmpty()) << "info is switched off";
}

TEST_F(NotificationStudioTest, ImportAndExportDialogs) {
    page->showImportDialog();
    QDialog* dialog = page->openDialog();
    ASSERT_NE(dialog, nullptr);
    auto* field = dialog->findChild<QPlainTextEdit*>("ImportField");
    field->setPlainText("[1, 2]");
    dialog->findChild<QPushButton*>("ReplaceCurrent")->click();
    settle();
    EXPECT_TRUE(dialog->isVisible()) << "a failed import keeps the dialog and its text";
    EXPECT_EQ(field->toPlainText(), "[1, 2]");
    ASSERT_EQ(queue.entries().size(), 1);
    EXPECT_EQ(queue.entries()[0].type, NotificationType::error);
    EXPECT_EQ(queue.entries()[0].message, "Expected a JSON object.");

    field->setPlainText(R"({"title_size": 12})");
    QPointer<QDialog> guard(dialog);
    dialog->findChild<QPushButton*>("ImportAsProfile")->click();
    settle();
    EXPECT_TRUE(guard == nullptr || !guard->isVisible());
    EXPECT_EQ(queue.entries().back().title, "Profile imported");
    EXPECT_EQ(current().activeProfileName, "Profile");
    EXPECT_EQ(current().titleSize, 16);

    // The active profile named in the record, but not stored: the whole record, under the profile title.
    runTask(container()
                .notifier(notificationPreferencesControllerProvider)
                ->patch([](NotificationUIPreferences p) {
                    p.activeProfileName = "Gone";
                    return p;
                }));
    settle();
    page->exportActiveButton()->click();
    QDialog* exported = page->openDialog();
    ASSERT_NE(exported, nullptr);
    EXPECT_EQ(exported->windowTitle(), "Export profile");
    const QString text = exported->findChild<QPlainTextEdit*>()->toPlainText();
    EXPECT_TRUE(text.contains("\"desktop_position\"")) << "the whole record";
    EXPECT_FALSE(text.contains("export_type"));
    exported->close();
}

TEST_F(NotificationStudioTest, Screenshots) {
    page.reset();
    const QString dir = screenshotsFolder();
    using Look = ScreenshotCase;
    for (const Look& look : {Look{"en", ThemeMode::light, {1200, 900}, "en-light"},
                             Look{"en", ThemeMode::dark, {1200, 900}, "en-dark"},
                             Look{"ar", ThemeMode::light, {1200, 900}, "ar-light"},
                             Look{"ar", ThemeMode::dark, {1200, 900}, "ar-dark"}}) {
        SCOPED_TRACE(look.name);
        ScreenshotLook applied(look.language, look.mode);
        {
            NotificationPreferencesScreen studio(&container());
            studio.resize(look.size);
            studio.show();
            QTest::qWait(400);
            ASSERT_TRUE(
                studio.grab().save(dir + QStringLiteral("/notification-studio-%1.png").arg(look.name)));
            auto* scroll = studio.findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
            QTest::qWait(50);
            ASSERT_TRUE(studio.grab().save(
                dir + QStringLiteral("/notification-studio-middle-%1.png").arg(look.name)));
        }
        // Every type stacked, at the top right of a wide window and the bottom centre of a narrow one.
        for (const auto& [width, where] : {std::pair{1200, "top-right"}, std::pair{900, "bottom-center"}}) {
            QWidget window;
            window.setAutoFillBackground(true);
            window.resize(width, 900);
            NotificationQueueController cards([this] { return QStringLiteral("s%1").arg(++next); }, clock);
            NotificationUIPreferences prefs;
            prefs.maxStackCount = 8;
            prefs.showTimestamp = true;
            cards.setPreferences(prefs);
            auto* host = new NotificationHost(&window, &cards);
            window.show();
            cards.show("Order completed", "Order #1284 was processed and synced.", NotificationType::success,
                       NotificationPriority::normal);
            cards.show("Sync failed", "The server could not be reached.", NotificationType::error,
                       NotificationPriority::high, {}, NotificationAction{"Retry", [] {}});
            cards.show("Low stock", "Three products are below their reorder level.",
                       NotificationType::warning, NotificationPriority::normal);
            cards.show("New version", "An update is ready to install.", NotificationType::info,
                       NotificationPriority::normal);
            cards.show("Syncing", "Sending 12 sales to the server...", NotificationType::loading,
                       NotificationPriority::normal);
            cards.show("Shift note", "Remember to count the drawer at six.", NotificationType::custom,
                       NotificationPriority::normal);
            QTest::qWait(500);
            QImage shot = window.grab().toImage();
            {
                // The main window, then the shadows' window beneath the cards, then the cards.
                QPainter painter(&shot);
                const int reach = NotificationShadowCache::kReach;
                painter.drawPixmap(host->columnRect().topLeft() - QPoint(reach, reach),
                                   host->shadowLayer()->grab());
                painter.drawPixmap(host->columnRect().topLeft(), host->grab());
            }
            ASSERT_TRUE(
                shot.save(dir + QStringLiteral("/notification-cards-%1-%2.png").arg(where, look.name)));
        }
    }
}

}  // namespace
}  // namespace nelvo::test
