/*
 * Picks the name to show for a language: the text under the language's own code, then the English
 * one, then the fallback. A text that is blank after trimming counts as missing.
 */
#include "features/pos_core/domain/pos_content_name.h"

#include <algorithm>
#include <cctype>

namespace nelvo {
namespace {

std::string trimmed(const std::string& text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    const auto first = std::find_if(text.begin(), text.end(), notSpace);
    const auto last = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

// "pt-BR" and "PT_br" both give "pt"; a code with no separator is kept whole, since substr accepts
// npos as the length.
std::string languagePart(std::string_view code) {
    std::string part(code.substr(0, code.find_first_of("-_")));
    std::transform(part.begin(), part.end(), part.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return part;
}

}  // namespace

std::string contentNameIn(const TextMap& localized, const std::string& fallback,
                          std::string_view languageCode) {
    for (const std::string& key : {languagePart(languageCode), std::string("en")}) {
        if (const std::string* text = localized.find(key)) {
            if (std::string value = trimmed(*text); !value.empty()) {
                return value;
            }
        }
    }
    return fallback;
}

}  // namespace nelvo
