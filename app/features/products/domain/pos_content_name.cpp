/*
 * Bridges the standard strings of the product models to the Qt-based lookup of localized text and
 * back.
 */
#include "features/products/domain/pos_content_name.h"

#include "l10n/localized_content.h"

namespace nelvo {

std::string contentNameIn(const TextMap& localized, const std::string& fallback,
                          std::string_view languageCode) {
    // The size is passed because a string_view need not end in a null character.
    const QString code = QString::fromUtf8(languageCode.data(), qsizetype(languageCode.size()));
    return localizedContentText(localized, QString::fromStdString(fallback), code).toStdString();
}

}  // namespace nelvo
