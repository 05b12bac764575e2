/*
 * Matches typed searches against a record's fields by plain substring; key and text go through the
 * same lower-casing, so letter case makes no difference.
 */
#include "features/operations/domain/operations_search.h"

#include "core/text/lower_cased_text.h"
#include "core/text/unicode_trim.h"

namespace nelvo {

std::string operationsSearchKey(std::string_view search) {
    return lowerCasedText(trimUnicodeWhitespace(search));
}

std::string operationsSearchText(std::initializer_list<std::string_view> fields) {
    std::string joined;
    bool first = true;
    for (std::string_view field : fields) {
        // The flag decides, not whether the joined text is empty, so an empty first field still
        // brings its blank: "" and "b" join as " b".
        if (!first) {
            joined += ' ';
        }
        joined += field;
        first = false;
    }
    return lowerCasedText(joined);
}

bool matchesOperationsSearch(std::string_view key, std::initializer_list<std::string_view> fields) {
    return key.empty() || operationsSearchText(fields).find(key) != std::string::npos;
}

}  // namespace nelvo
