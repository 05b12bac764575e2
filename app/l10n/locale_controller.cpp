/*
 * Resolves the user's or the platform's locale to a supported one and brings everything in its
 * scope to that language. Locale changes go through apply(), which swaps the catalogue first and
 * only then updates the application, if this controller is installed for it, and the attached
 * roots, so receivers of LanguageChange already find the new texts. A scope is recorded as a
 * dynamic property on each attached root or in one static pointer for the application; nearest()
 * consults them in that order.
 */
#include "l10n/locale_controller.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <utility>

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "l10n/locale_resolution.h"
#include "l10n/toolkit_locale.h"
#include "l10n/toolkit_translations_delegate.h"

namespace nelvo {

namespace {

constexpr char kScopeProperty[] = "nelvo.localizationScope";

// The QPointer turns null when the controller is destroyed, so nearest() cannot return a dead one
// from here.
QPointer<LocaleController>& applicationScope() {
    static QPointer<LocaleController> scope;
    return scope;
}

}  // namespace

ApplicationLanguageHub& ApplicationLanguageHub::instance() {
    static ApplicationLanguageHub hub;
    return hub;
}

LocaleController::LocaleController(QObject* parent) : LocaleController(AppLocale::system(), parent) {}

LocaleController::LocaleController(const AppLocale& platformLocale, QObject* parent)
    : QObject(parent), platformLocale_(platformLocale) {
    // Only loads the first catalogue: there are no roots yet, the application is not taken over,
    // and nobody can be connected to languageChanged.
    apply(false);
}

LocaleController::~LocaleController() {
    for (const QPointer<QObject>& root : roots_) {
        if (root) {
            // Setting an invalid QVariant removes the dynamic property, so nearest() walks past
            // this object again.
            root->setProperty(kScopeProperty, QVariant());
        }
    }
    // The flag is already false when a later controller took over, so destroying the earlier one
    // leaves its successor's direction, locale and translator alone.
    if (installedForApplication_) {
        releaseApplication();
        if (applicationScope() == this) {
            applicationScope() = nullptr;
        }
    }
}

void LocaleController::installForApplication() {
    // The previous controller loses its flag as well as its translator; otherwise its next switch
    // would overwrite the application's language.
    if (applicationScope() && applicationScope() != this) {
        applicationScope()->installedForApplication_ = false;
        applicationScope()->removeTranslator();
    }
    applicationScope() = this;
    installedForApplication_ = true;
    applyToApplication();
}

void LocaleController::attachTo(QObject* root) {
    if (!root) {
        return;
    }
    root->setProperty(kScopeProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    roots_.removeAll(nullptr);
    if (!roots_.contains(root)) {
        roots_.append(root);
    }
    applyToRoot(root);
}

LocaleController* LocaleController::nearest(const QObject* context) {
    for (const QObject* object = context; object; object = object->parent()) {
        const QVariant scope = object->property(kScopeProperty);
        // A null context skips the loop and gets the application's scope; an object without the
        // property passes the question to its parent.
        if (scope.isValid()) {
            if (auto* controller = qobject_cast<LocaleController*>(scope.value<QObject*>())) {
                return controller;
            }
        }
    }
    return applicationScope().data();
}

Qt::LayoutDirection LocaleController::layoutDirection() const {
    return locale_.languageCode == u"ar" ? Qt::RightToLeft : Qt::LeftToRight;
}

void LocaleController::setUserLocale(const std::optional<AppLocale>& locale) {
    userLocale_ = locale;
    apply(true);
}

void LocaleController::setPlatformLocale(const std::optional<AppLocale>& locale) {
    platformLocale_ = locale;
    apply(true);
}

void LocaleController::apply(bool announce) {
    const AppLocale resolved = resolveSupportedLocale(userLocale_ ? userLocale_ : platformLocale_);
    // The first call always goes on, as no catalogue is loaded yet. Later, a locale that resolves
    // to the one in use causes no events and no signal: with French supported, a platform change
    // from fr_FR to fr_CA stops here.
    if (localizations_ && resolved == locale_) {
        return;
    }
    // resolveSupportedLocale only answers supported locales, so loading cannot fail here; the
    // future is complete at once.
    locale_ = resolved;
    // The replaced catalogue lives until this switch returns: a widget turned by the layout change
    // below may still read the one it was last given.
    const std::shared_ptr<const AppLocalizations> replaced =
        std::exchange(localizations_, AppLocalizations::delegate.load(locale_).result());
    if (installedForApplication_) {
        applyToApplication();
    }
    // applyToRoot() dereferences its argument, so roots destroyed since the last switch are
    // dropped first.
    roots_.removeAll(nullptr);
    for (const QPointer<QObject>& root : roots_) {
        applyToRoot(root.data());
    }
    if (announce) {
        emit languageChanged(locale_.languageCode);
    }
}

void LocaleController::applyToApplication() {
    // Sent before the widget events and even without an application object. DisplayLanguage's slot
    // runs directly, so its state has the new language by the time widgets re-read their texts.
    emit ApplicationLanguageHub::instance().changed(locale_.languageCode);
    removeTranslator();
    if (!QCoreApplication::instance()) {
        return;
    }
    // Set explicitly, the direction stays as it is when translators come and go later.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setLayoutDirection(layoutDirection());
    }
    // Widgets without a locale of their own take the default; the application hands the change
    // on to every window, and windows to their widgets, so open calendars rename their months.
    QLocale::setDefault(toolkitLocale(locale_));
    // QLocale::setDefault() notifies nobody by itself.
    QEvent localeChange(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &localeChange);
    toolkitTranslator_ = ToolkitTranslationsDelegate::instance.load(locale_).result();
    // Installing a translator makes Qt send a LanguageChange of its own; the explicit one below
    // also reaches the widgets when the language has no toolkit texts to install.
    if (toolkitTranslator_ && !toolkitTranslator_->isEmpty()) {
        QCoreApplication::installTranslator(toolkitTranslator_.get());
    }
    // The application passes the event on to every window, and windows to their widgets.
    QEvent event(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

void LocaleController::applyToRoot(QObject* root) {
    if (root->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(root);
        widget->setLayoutDirection(layoutDirection());
        widget->setLocale(toolkitLocale(locale_));
    }
    QEvent event(QEvent::LanguageChange);
    QCoreApplication::sendEvent(root, &event);
}

void LocaleController::removeTranslator() {
    if (toolkitTranslator_) {
        // The application holds only a plain pointer, so the translator is taken out before this
        // reference to it is given up.
        QCoreApplication::removeTranslator(toolkitTranslator_.get());
        toolkitTranslator_.reset();
    }
}

void LocaleController::releaseApplication() {
    removeTranslator();
    // The destructor may run after the application object is gone; the cast then gives null and
    // the direction is left alone, while the default locale is still restored.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setLayoutDirection(Qt::LayoutDirectionAuto);
    }
    QLocale::setDefault(QLocale::system());
    if (QCoreApplication::instance()) {
        QEvent localeChange(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &localeChange);
    }
}

}  // namespace nelvo
