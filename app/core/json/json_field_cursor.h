#pragma once

#include "core/json/json.h"

#include <cstddef>
#include <string_view>

namespace nelvo {

// Finds members of one JSON object by key. Readers ask for the fields in declaration order, which
// is the order in which stored forms were written (and mostly that of service records), so the
// search starts just after the previous hit: a record is read in one pass instead of one scan of
// the whole object per field.
class JsonFieldCursor {
public:
    // `object` must be a JSON object and outlive the cursor.
    explicit JsonFieldCursor(const Json& object) : members_(&object.get_ref<const Json::object_t&>()) {}

    // The member's value, or nullptr when the key is absent.
    const Json* find(std::string_view key) const {
        const std::size_t size = members_->size();
        for (std::size_t step = 0; step < size; ++step) {
            std::size_t index = next_ + step;
            if (index >= size) {
                index -= size;
            }
            const auto& member = *(members_->cbegin() + static_cast<std::ptrdiff_t>(index));
            if (member.first == key) {
                next_ = index + 1 == size ? 0 : index + 1;
                return &member.second;
            }
        }
        return nullptr;
    }

private:
    const Json::object_t* members_;
    mutable std::size_t next_ = 0;
};

}  // namespace nelvo
