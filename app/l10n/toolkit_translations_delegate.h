#pragma once

#include <QFuture>

#include <memory>

#include "l10n/localizations_delegate.h"

class QTranslator;

namespace nelvo {

// The toolkit's own texts in the screen language: the buttons of standard dialogs, the context
// menus of text fields, the file dialogs and the like, from the application's own table of the
// language over the translations Qt ships (ToolkitTranslator). Languages with neither keep Qt's
// English texts.
class ToolkitTranslationsDelegate final : public LocalizationsDelegate {
public:
    constexpr ToolkitTranslationsDelegate() = default;

    static const ToolkitTranslationsDelegate instance;

    bool isSupported(const AppLocale& locale) const override;
    // Already complete. The translator is empty when neither the application nor Qt has the language.
    QFuture<std::shared_ptr<QTranslator>> load(const AppLocale& locale) const;
    bool shouldReload(const LocalizationsDelegate& previous) const override;
};

}  // namespace nelvo
