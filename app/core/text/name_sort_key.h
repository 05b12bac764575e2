#pragma once

#include <string>
#include <string_view>

namespace nelvo {

// A product's name lower-cased as the barcode manager sorts it (`lowerCasedText`, compared by
// UTF-16 code units), written so that comparing the stored texts byte by byte, as an index on them
// does, gives that order. Three characters of one 64-letter, ascending ASCII alphabet per UTF-16
// code unit: a fixed width keeps a shorter name first, and UTF-8's own order would put characters
// above U+FFFF after U+E000 to U+FFFF.
std::string nameSortKey(std::string_view name);

}  // namespace nelvo
