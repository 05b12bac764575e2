/*
 * Finds customers by plain substring search over one buffer. The constructor appends every entry's
 * search text to texts_ and notes where it begins in starts_; match() scans the buffer and turns
 * each hit's byte offset back into a list position. Texts and needle are both lower-cased through
 * QString, so they compare byte for byte.
 */
#include "features/customers/domain/customer_directory.h"

#include <algorithm>

namespace nelvo {

std::string customerSearchText(std::string_view name, std::string_view customerCode, std::string_view phone,
                               std::string_view email, std::string_view referenceCode) {
    std::string joined;
    joined.reserve(name.size() + customerCode.size() + phone.size() + email.size() + referenceCode.size() +
                   4);
    bool first = true;
    for (std::string_view part : {name, customerCode, phone, email, referenceCode}) {
        if (!first) {
            joined.push_back(' ');
        }
        first = false;
        joined.append(part);
    }
    return QString::fromUtf8(joined.data(), qsizetype(joined.size())).toLower().toStdString();
}

std::string customerSearchNeedle(const QString& searchText) {
    return searchText.trimmed().toLower().toStdString();
}

CustomerDirectory::CustomerDirectory(std::vector<CustomerDirectoryEntry> entries)
    : entries_(std::move(entries)) {
    starts_.reserve(entries_.size() + 1);
    for (const CustomerDirectoryEntry& e : entries_) {
        starts_.push_back(std::uint32_t(texts_.size()));
        texts_.append(customerSearchText(e.name, e.customerCode, e.phone.value_or(""), e.email.value_or(""),
                                         e.referenceCode.value_or("")));
        texts_.push_back('\n');
    }
    // One extra start marks the end of the buffer, so the upper_bound in match() has an element to
    // land on even for a hit in the last customer.
    starts_.push_back(std::uint32_t(texts_.size()));
}

std::vector<std::uint32_t> CustomerDirectory::match(const QString& searchText) const {
    const std::string needle = customerSearchNeedle(searchText);
    std::vector<std::uint32_t> positions;
    if (needle.empty()) {
        positions.resize(entries_.size());
        for (std::uint32_t i = 0; i < positions.size(); ++i) {
            positions[i] = i;
        }
        return positions;
    }
    const std::string_view all(texts_);
    std::size_t from = 0;
    while (from < all.size()) {
        const std::size_t found = all.find(needle, from);
        if (found == std::string_view::npos) {
            break;
        }
        // The customer whose text holds the match; the scan goes on after its text.
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), std::uint32_t(found));
        // With starts {0, 8, 16}, a hit at byte 9 gives the start 16 at index 2, hence position 1.
        // Going on from 16 lists a customer once, however often its text holds the needle.
        const auto position = std::uint32_t(next - starts_.begin() - 1);
        positions.push_back(position);
        from = *next;
    }
    return positions;
}

}  // namespace nelvo
