#pragma once

#include "core/state/notifier.h"

#include <QMetaObject>

#include <string>

namespace nelvo {

// The language of the screens as the state container knows it, so that what is formatted from the
// container (amounts, dates, catalogue names) follows the user's language like the texts do: the
// language of the application's localisation scope, followed as it switches, else English.
class DisplayLanguage final : public Notifier<std::string> {
public:
    ~DisplayLanguage() override;

    std::string build() override;
    void set(std::string languageCode);

private:
    QMetaObject::Connection follow_;
};

inline const NotifierProvider<DisplayLanguage> displayLanguageProvider{"displayLanguageProvider"};

}  // namespace nelvo
