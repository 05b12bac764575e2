/*
 * Writes the separators and names between a record's fields; for a hidden field the caller passes
 * only whether a value exists.
 */
#include "core/value/debug_text.h"

namespace nelvo {

DebugText& DebugText::hiddenField(std::string_view name, bool present) {
    separate(name);
    text_ += present ? "<hidden>" : "null";
    return *this;
}

void DebugText::separate(std::string_view name) {
    if (!first_) {
        text_ += ", ";
    }
    first_ = false;
    text_ += name;
    text_ += ": ";
}

}  // namespace nelvo
