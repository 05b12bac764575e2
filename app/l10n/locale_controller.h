#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

#include "l10n/app_locale.h"

class QTranslator;

namespace nelvo {

class AppLocalizations;

// Announces the language of the application's scope whenever a controller is installed for the
// application or the installed one switches: what formats outside the widget tree (the state
// container's format) follows it from here.
class ApplicationLanguageHub final : public QObject {
    Q_OBJECT

public:
    static ApplicationLanguageHub& instance();

signals:
    void changed(const QString& languageCode);
};

// A localisation scope: holds the language of the screens and its message catalogue. The language
// is the one the user chose, else the platform's, matched to the supported locales. Changing it
// loads the new catalogue at once, sets the layout direction (Arabic right to left) and sends
// QEvent::LanguageChange, so widgets re-read their texts in changeEvent() without a restart.
//
// The root application installs one controller for the whole application; a window or dialog
// that shows another language can have a scope of its own (attachTo). AppLocalizations::of finds
// the nearest one.
class LocaleController final : public QObject {
    Q_OBJECT

public:
    explicit LocaleController(QObject* parent = nullptr);
    // A platform locale given by the caller (tests, or a platform that reports it late).
    explicit LocaleController(const AppLocale& platformLocale, QObject* parent = nullptr);
    ~LocaleController() override;

    // The scope of every object without a nearer one. It also sets the application's layout
    // direction and the toolkit's own texts. The last installed controller wins.
    void installForApplication();
    // The scope of one object and everything below it; a widget root takes its layout direction.
    void attachTo(QObject* root);

    // The scope nearest to the context: its own or an ancestor's, else the application's; nullptr
    // when none is installed.
    static LocaleController* nearest(const QObject* context);

    const AppLocalizations& localizations() const { return *localizations_; }
    std::shared_ptr<const AppLocalizations> sharedLocalizations() const { return localizations_; }
    // The supported locale in use, language code only.
    const AppLocale& locale() const { return locale_; }
    QString languageCode() const { return locale_.languageCode; }
    Qt::LayoutDirection layoutDirection() const;

    const std::optional<AppLocale>& userLocale() const { return userLocale_; }
    // The user's choice; nullopt follows the platform's locale.
    void setUserLocale(const std::optional<AppLocale>& locale);
    // The platform's locale changed; nullopt when the platform reports none.
    void setPlatformLocale(const std::optional<AppLocale>& locale);

signals:
    void languageChanged(const QString& languageCode);

private:
    void apply(bool announce);
    void applyToApplication();
    void applyToRoot(QObject* root);
    void removeTranslator();
    // Gives the application back its own layout direction and texts.
    void releaseApplication();

    std::optional<AppLocale> userLocale_;
    std::optional<AppLocale> platformLocale_;
    AppLocale locale_;
    std::shared_ptr<const AppLocalizations> localizations_;
    bool installedForApplication_ = false;
    QList<QPointer<QObject>> roots_;
    std::shared_ptr<QTranslator> toolkitTranslator_;
};

}  // namespace nelvo
