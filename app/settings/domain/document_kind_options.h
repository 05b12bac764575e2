#pragma once

#include <QString>

#include <array>
#include <string>
#include <string_view>

namespace nelvo {

class AppLocalizations;

// A document kind as the document type settings page lists it.
struct DocumentKindOption {
    std::string_view key;
    // A design-system icon name.
    std::string_view icon;
    // The English label when the catalogue has none for the kind.
    std::string_view englishLabel;
    // The English label from the catalogue, when it has one.
    QString (AppLocalizations::*catalogueLabel)() const = nullptr;
    // Arabic, French, Chichewa, Portuguese.
    std::string_view arabicLabel;
    std::string_view frenchLabel;
    std::string_view chichewaLabel;
    std::string_view portugueseLabel;
    std::string_view englishDescription;
    std::string_view arabicDescription;
    std::string_view frenchDescription;
    std::string_view chichewaDescription;
    std::string_view portugueseDescription;

    // The label in `languageCode` ("en", "ar", "fr", "ny", "pt"; anything else reads English).
    // `english` is the English catalogue.
    QString label(std::string_view languageCode, const AppLocalizations& english) const;
    // The description in `languageCode`, chosen as the label is.
    QString description(std::string_view languageCode) const;
};

// The seven kinds in the order the page lists them.
const std::array<DocumentKindOption, 7>& documentKindOptions();

}  // namespace nelvo
