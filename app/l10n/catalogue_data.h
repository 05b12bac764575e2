#pragma once

#include <cstddef>
#include <cstdint>

// The constant tables the catalogue generator writes, one per language. Keeping the texts as data
// (instead of one function per key and language) keeps the generated code small and quick to
// compile; catalogue_table.h turns one of their messages into text.
namespace nelvo::catalogue_detail {

struct CataloguePiece {
    enum class Kind : std::uint8_t { Text, Argument, Plural };
    Kind kind;
    std::uint8_t argument;  // Argument, Plural: zero-based index of the argument
    std::uint16_t size;     // Text: length in UTF-16 code units
    std::uint32_t plural;   // Plural: index into the table's plurals
    const char16_t* text;   // Text only
};

// A run of pieces.
struct CatalogueSpan {
    std::uint32_t first;
    std::uint32_t count;
};

struct CataloguePlural {
    CatalogueSpan zero;
    CatalogueSpan one;
    CatalogueSpan other;
    bool hasZero;
    bool hasOne;
};

struct CatalogueTable {
    const char16_t* languageCode;
    const CataloguePiece* pieces;
    const CatalogueSpan* messages;  // one per key, in key order
    const CataloguePlural* plurals;
    std::size_t messageCount;
};

}  // namespace nelvo::catalogue_detail
