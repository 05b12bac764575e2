/*
 * Keeps the container's language in step with the application's: build() connects to the hub and
 * returns the current code, and later switches arrive through set().
 */
#include "l10n/display_language_provider.h"

#include "l10n/locale_controller.h"

namespace nelvo {

DisplayLanguage::~DisplayLanguage() {
    QObject::disconnect(follow_);
}

std::string DisplayLanguage::build() {
    if (!follow_) {
        // Connected once, even if build() runs again. The lambda captures this without a context
        // object, so the destructor has to disconnect it.
        follow_ = QObject::connect(&ApplicationLanguageHub::instance(), &ApplicationLanguageHub::changed,
                                   [this](const QString& code) { set(code.toStdString()); });
    }
    if (const LocaleController* scope = LocaleController::nearest(nullptr)) {
        return scope->languageCode().toStdString();
    }
    return "en";
}

void DisplayLanguage::set(std::string languageCode) {
    if (languageCode.empty()) {
        languageCode = "en";
    }
    setState(std::move(languageCode));
}

}  // namespace nelvo
