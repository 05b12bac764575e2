#pragma once

#include <QFuture>

#include <memory>

#include "l10n/localizations_delegate.h"

class QTranslator;

namespace nelvo {

// The toolkit's own texts in the screen language: the buttons of standard dialogs, the context
// menus of text fields and the like, from the translations Qt ships. Languages Qt has no
// translation for keep its English texts.
class ToolkitTranslationsDelegate final : public LocalizationsDelegate {
public:
    constexpr ToolkitTranslationsDelegate() = default;

    static const ToolkitTranslationsDelegate instance;

    bool isSupported(const AppLocale& locale) const override;
    // Already complete. The translator is empty when Qt ships none for the language.
    QFuture<std::shared_ptr<QTranslator>> load(const AppLocale& locale) const;
    bool shouldReload(const LocalizationsDelegate& previous) const override;
};

}  // namespace nelvo
