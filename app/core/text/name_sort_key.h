#pragma once

#include <string>
#include <string_view>

namespace nelvo {

// A product's name lower-cased as the barcode manager sorts it (`lowerCasedText`, compared by
// UTF-16 code units), written so that comparing the stored texts byte by byte, as an index on them
// does, gives that order: each code unit in UTF-8's layout, so that characters above U+FFFF (two
// units from U+D800) come before U+E000 to U+FFFF, as in UTF-16, where their UTF-8 would put them
// after. Every other name's key is its lower-cased UTF-8: the key is stored and indexed with every
// product, so it is kept short.
std::string nameSortKey(std::string_view name);

}  // namespace nelvo
