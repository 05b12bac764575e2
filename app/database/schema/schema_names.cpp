/*
 * Derives class and column names by plain character rules and quotes names and texts for SQL. Case
 * changes work byte by byte, with casts to unsigned char because the cctype functions are
 * undefined for other negative values.
 */
#include "database/schema/schema_names.h"

#include <cctype>

namespace nelvo::db {

std::string snakeToLowerCamel(std::string_view snake) {
    std::string out;
    out.reserve(snake.size());
    bool upperNext = false;
    for (char c : snake) {
        if (c == '_') {
            // Leading underscores vanish without capitalising what follows, and a run of them
            // counts as one: "_a__b" gives "aB".
            upperNext = !out.empty();
            continue;
        }
        out += upperNext ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upperNext = false;
    }
    return out;
}

std::string lowerCamelToSnake(std::string_view camel) {
    std::string out;
    out.reserve(camel.size() + 8);
    for (char c : camel) {
        // Each capital starts a word, so "posURL" becomes "pos_u_r_l". Digits start none, so
        // "line_2" turned into "line2" does not convert back.
        if (std::isupper(static_cast<unsigned char>(c))) {
            if (!out.empty()) {
                out += '_';
            }
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out;
}

std::string declaredTableName(std::string_view getter) {
    std::string out(getter);
    if (!out.empty()) {
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    }
    return out;
}

std::string rowClassName(std::string_view getter) {
    std::string out = declaredTableName(getter);
    constexpr std::string_view suffix = "Entries";
    // A getter without this suffix keeps its declaredTableName form, so row and table names are
    // then equal.
    if (out.size() >= suffix.size() && out.compare(out.size() - suffix.size(), suffix.size(), suffix) == 0) {
        out.replace(out.size() - suffix.size(), suffix.size(), "Entry");
    }
    return out;
}

std::string companionClassName(std::string_view getter) {
    return declaredTableName(getter) + "Companion";
}

std::string tableClassName(std::string_view getter) {
    return declaredTableName(getter) + "Table";
}

// Doubling keeps an inner quote from ending the identifier early: a"b becomes "a""b".
std::string quoteIdentifier(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
    return out;
}

std::string quoteText(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    out += '\'';
    return out;
}

}  // namespace nelvo::db
