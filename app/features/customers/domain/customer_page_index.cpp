/*
 * Serves the search, totals and suggestions of the customers page from arrays built once in the
 * constructor. balances_, extras_ and offered_ run parallel to the directory, so one position
 * indexes them all, while starts_ maps a byte offset in texts_ back to a position. match() yields
 * positions, which metrics() sums and suggestions() turns into texts to offer. A separate helper
 * condenses a JSON contact into one line.
 */
#include "features/customers/domain/customer_page_index.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <utility>

namespace nelvo {
namespace {

QString qtext(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

CustomerPageIndex::CustomerPageIndex(std::shared_ptr<const CustomerDirectory> directory,
                                     const CustomerPageExtras& extras)
    : directory_(std::move(directory)) {
    // Without a directory the arrays stay empty and size() is 0, so match() returns no positions
    // for any query.
    if (!directory_) {
        return;
    }
    starts_.reserve(directory_->size() + 1);
    extras_.reserve(directory_->size());
    offered_.reserve(directory_->size());
    balances_.reserve(directory_->size());
    // Appends one field in lower case and returns its byte range. The range is measured in the
    // buffer, because lower-casing can change a field's length in UTF-8.
    const auto append = [this](const std::string& field) {
        const auto begin = std::uint32_t(texts_.size());
        texts_.append(qtext(field).toLower().toStdString());
        return std::pair{begin, std::uint32_t(texts_.size())};
    };
    for (std::uint32_t i = 0; i < directory_->size(); ++i) {
        const CustomerDirectoryEntry& e = directory_->at(i);
        balances_.push_back({e.prepaidBalanceMinor, e.debtBalanceMinor});
        const auto found = extras.find(e.id);
        extras_.push_back(found == extras.end() ? CustomerPageExtra{} : found->second);
        const std::optional<std::string>& tin = extras_.back().tin;
        starts_.push_back(std::uint32_t(texts_.size()));
        // The slots follow the order of suggestions, 0 name, 1 phone, 2 code, not the order of the
        // text, where code and reference come before the phone. suggestions() reads them by the
        // same numbers.
        OfferedFields fields{};
        std::tie(fields.begin[0], fields.end[0]) = append(e.name);
        texts_.push_back(' ');
        std::tie(fields.begin[2], fields.end[2]) = append(e.customerCode);
        texts_.push_back(' ');
        append(e.referenceCode.value_or(""));
        texts_.push_back(' ');
        std::tie(fields.begin[1], fields.end[1]) = append(e.phone.value_or(""));
        texts_.push_back(' ');
        append(e.email.value_or(""));
        texts_.push_back(' ');
        append(tin.value_or(""));
        offered_.push_back(fields);
        // A line break ends each text, so no match runs from one customer into the next.
        texts_.push_back('\n');
    }
    starts_.push_back(std::uint32_t(texts_.size()));
}

std::vector<std::uint32_t> CustomerPageIndex::match(const QString& query) const {
    const std::string needle = query.trimmed().toLower().toStdString();
    std::vector<std::uint32_t> positions;
    if (needle.empty()) {
        positions.resize(size());
        for (std::uint32_t i = 0; i < positions.size(); ++i) {
            positions[i] = i;
        }
        return positions;
    }
    const std::string_view all(texts_);
    std::size_t from = 0;
    // The customer after the last one found: a needle most customers hold is found in the next
    // few texts, so the text a hit lies in is looked for a few steps ahead before a binary search.
    auto after = starts_.begin();
    while (from < all.size()) {
        const std::size_t found = all.find(needle, from);
        if (found == std::string_view::npos) {
            break;
        }
        // Looks for the first start beyond the hit. With starts {0, 10, 20, 30, 40, 50, 60} and
        // the scan at the beginning, a hit at 25 stops at 30 after three steps, giving position 2.
        // A hit at 55 is still not passed after four steps, at 40, so the binary search goes on
        // from there to 60, giving position 5.
        auto next = after;
        for (int step = 0; step < 4 && next != starts_.end() && *next <= found; ++step) {
            ++next;
        }
        if (next != starts_.end() && *next <= found) {
            next = std::upper_bound(next, starts_.end(), std::uint32_t(found));
        }
        positions.push_back(std::uint32_t(next - starts_.begin() - 1));
        after = next;
        from = *next;
    }
    return positions;
}

// Positions must come from this index, as they are not range-checked here; a repeated one would be
// summed twice.
CustomerPageMetrics CustomerPageIndex::metrics(const std::vector<std::uint32_t>& positions) const {
    CustomerPageMetrics m;
    m.count = positions.size();
    for (std::uint32_t p : positions) {
        m.prepaidMinor += balances_[p][0];
        m.debtMinor += balances_[p][1];
    }
    return m;
}

QStringList CustomerPageIndex::suggestions(const QString& fieldText, const QStringList& recent) const {
    if (fieldText.trimmed().isEmpty()) {
        return recent;
    }
    return suggestions(fieldText, recent, match(fieldText));
}

// `matched` has to belong to the same text and this index: its positions are used unchecked, and a
// customer absent from it is not considered.
QStringList CustomerPageIndex::suggestions(const QString& fieldText, const QStringList& recent,
                                           const std::vector<std::uint32_t>& matched) const {
    const QString q = fieldText.trimmed().toLower();
    if (q.isEmpty()) {
        return recent;
    }
    QStringList found;
    // Repeats are compared with case, so "Ann" and "ann" can both be offered although one query
    // finds both.
    const auto offer = [&found, &q](const QString& text) {
        if (!text.isEmpty() && text.toLower().contains(q) && !found.contains(text)) {
            found.push_back(text);
        }
    };
    for (const QString& entry : recent) {
        offer(entry);
    }
    // Only customers whose indexed text holds the query can offer a field that does, and a field is
    // turned into text only once its lower-cased form is known to hold it: a query that thousands
    // of customers match in another field (an e-mail domain) stays one scan.
    const std::string needle = q.toStdString();
    const std::string_view all(texts_);
    for (const std::uint32_t i : matched) {
        // Checked per customer, not per field: seven texts found so far plus three from the next
        // customer make ten, and the recent searches are not limited at all. The cut after the
        // loop brings the list down to the limit.
        if (std::size_t(found.size()) >= kSuggestionLimit) {
            break;
        }
        const CustomerDirectoryEntry& e = directory_->at(i);
        const OfferedFields& fields = offered_[i];
        // Same order as the slots of OfferedFields. A missing phone is a null pointer, so it is
        // skipped below.
        const std::string* texts[3] = {&e.name, e.phone ? &*e.phone : nullptr, &e.customerCode};
        for (int k = 0; k < 3; ++k) {
            const std::string_view lowered = all.substr(fields.begin[k], fields.end[k] - fields.begin[k]);
            if (texts[k] && lowered.find(needle) != std::string_view::npos) {
                // The original spelling is offered, not the lower-cased text. Trimming it cannot
                // lose the match, since the query itself is trimmed.
                offer(qtext(*texts[k]).trimmed());
            }
        }
    }
    if (std::size_t(found.size()) > kSuggestionLimit) {
        found = found.mid(0, qsizetype(kSuggestionLimit));
    }
    return found;
}

QString customerContactSummary(const Json& contact) {
    if (!contact.is_object()) {
        return QStringLiteral("-");
    }
    QStringList parts;
    for (const char* key : {"name", "phone", "email", "address"}) {
        const auto it = contact.find(key);
        if (it == contact.end() || it->is_null()) {
            continue;
        }
        // A value that is not a string is shown as its JSON text, so the number 42 reads "42".
        const QString text = qtext(it->is_string() ? it->get<std::string>() : it->dump()).trimmed();
        if (!text.isEmpty()) {
            parts.push_back(text);
        }
    }
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(QStringLiteral(" \u2022 "));
}

}  // namespace nelvo
