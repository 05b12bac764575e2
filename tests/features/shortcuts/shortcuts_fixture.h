#pragma once

#include "features/auth/auth_fixture.h"
#include "features/shortcuts/data/shortcuts_providers.h"
#include "features/shortcuts/presentation/shortcuts_preferences_controller.h"
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"
#include "platform/preferences_store.h"
#include "platform/printing/pdf_print_dialog.h"

#include "fake_pdf_print_dialog.h"
#include "fixed_clock.h"

namespace nelvo::test {

// The auth fixture's container and service, with the device's preferences in memory, the
// shortcut clock fixed and printing faked.
class ShortcutsTest : public AuthTest {
protected:
    ProviderContainer& shortcutsContainer() {
        ProviderContainer& c = container();
        if (!wired_) {
            wired_ = true;
            c.overrideWithValue(preferencesStoreProvider,
                                std::static_pointer_cast<PreferencesStore>(prefsStore));
            c.overrideWithValue(shortcutsClockProvider, static_cast<const Clock*>(&clock));
            c.overrideWithValue(pdfPrintDialogProvider,
                                std::static_pointer_cast<PdfPrintDialog>(printDialog));
        }
        return c;
    }
    std::shared_ptr<ShortcutsPreferencesController> prefs() {
        return shortcutsContainer().notifier(shortcutsPreferencesControllerProvider);
    }
    std::shared_ptr<ShortcutsRuntimeController> runtime() {
        return shortcutsContainer().notifier(shortcutsRuntimeControllerProvider);
    }
    // Waits for the preferences of the current session to load.
    UserShortcutsPreferences loadPrefs() {
        return runTask(shortcutsContainer().future(shortcutsPreferencesControllerProvider));
    }

    // Signs the seeded owner in (as a stored session the next container restores) and loads it.
    AppSession signIn() {
        AppSession session = storeSignedInSession();
        shortcutsContainer();
        restore();
        return session;
    }

    std::optional<QString> storedText(const QString& key) const { return prefsStore->getString(key); }

    std::shared_ptr<InMemoryPreferencesStore> prefsStore = std::make_shared<InMemoryPreferencesStore>();
    std::shared_ptr<FakePdfPrintDialog> printDialog = std::make_shared<FakePdfPrintDialog>();
    FixedClock clock;

private:
    bool wired_ = false;
};

}  // namespace nelvo::test
