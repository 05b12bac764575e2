#pragma once

#include "core/text/text_map.h"

#include <string>
#include <string_view>

namespace nelvo {

// The name of catalogue content in a language: the map's trimmed text for the language part of
// `languageCode` ("pt_BR" and "pt-BR" look up "pt"), else its trimmed "en" text, else `fallback`.
std::string contentNameIn(const TextMap& localized, const std::string& fallback,
                          std::string_view languageCode);

template <typename Model>
std::string contentDisplayName(const Model& model, std::string_view languageCode) {
    return contentNameIn(model.localizedName, model.name, languageCode);
}

}  // namespace nelvo
