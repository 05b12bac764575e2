/*
 * Builds the translator for a language by laying the application's table over Qt's own qtbase
 * file. The work is done before load returns, and a failure to find either layer leaves that layer
 * empty instead of failing the future.
 */
#include "l10n/toolkit_translations_delegate.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "l10n/deprecated_language_codes.h"
#include "l10n/toolkit_translator.h"

namespace nelvo {

const ToolkitTranslationsDelegate ToolkitTranslationsDelegate::instance;

bool ToolkitTranslationsDelegate::isSupported(const AppLocale&) const {
    // Any locale can be accepted, because load has a result for each one.
    return true;
}

QFuture<std::shared_ptr<QTranslator>> ToolkitTranslationsDelegate::load(const AppLocale& locale) const {
    const QString language = canonicalLanguageCode(locale.languageCode);
    // Qt's source texts are English already.
    if (language.isEmpty() || language == u"en") {
        return QtFuture::makeReadyFuture(std::make_shared<QTranslator>());
    }
    auto shipped = std::make_unique<QTranslator>();
    const QLocale qtLocale(language);
    // QLocale turns a code it does not know into the C locale, which has no translation to look
    // for. The result of load is dropped because an unloaded QTranslator is still a valid lower
    // layer that finds nothing.
    if (qtLocale.language() != QLocale::C) {
        (void)shipped->load(qtLocale, QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    std::shared_ptr<QTranslator> translator =
        std::make_shared<ToolkitTranslator>(ToolkitTranslator::tableFor(language), std::move(shipped));
    return QtFuture::makeReadyFuture(std::move(translator));
}

bool ToolkitTranslationsDelegate::shouldReload(const LocalizationsDelegate&) const {
    return false;
}

}  // namespace nelvo
