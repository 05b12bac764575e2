#include "features/customers/domain/customer_page_index.h"

#include <algorithm>

namespace nelvo {
namespace {

QString qtext(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

CustomerPageIndex::CustomerPageIndex(std::shared_ptr<const CustomerDirectory> directory,
                                     const CustomerPageExtras& extras)
    : directory_(std::move(directory)) {
    if (!directory_) {
        return;
    }
    starts_.reserve(directory_->size() + 1);
    extras_.reserve(directory_->size());
    for (std::uint32_t i = 0; i < directory_->size(); ++i) {
        const CustomerDirectoryEntry& e = directory_->at(i);
        const auto found = extras.find(e.id);
        extras_.push_back(found == extras.end() ? CustomerPageExtra{} : found->second);
        const std::optional<std::string>& tin = extras_.back().tin;
        starts_.push_back(std::uint32_t(texts_.size()));
        const QString joined = qtext(e.name) + u' ' + qtext(e.customerCode) + u' ' +
                               qtext(e.referenceCode.value_or("")) + u' ' + qtext(e.phone.value_or("")) +
                               u' ' + qtext(e.email.value_or("")) + u' ' + qtext(tin.value_or(""));
        texts_.append(joined.toLower().toStdString());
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
    while (from < all.size()) {
        const std::size_t found = all.find(needle, from);
        if (found == std::string_view::npos) {
            break;
        }
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), std::uint32_t(found));
        positions.push_back(std::uint32_t(next - starts_.begin() - 1));
        from = *next;
    }
    return positions;
}

CustomerPageMetrics CustomerPageIndex::metrics(const std::vector<std::uint32_t>& positions) const {
    CustomerPageMetrics m;
    m.count = positions.size();
    for (std::uint32_t p : positions) {
        const CustomerDirectoryEntry& e = directory_->at(p);
        m.prepaidMinor += e.prepaidBalanceMinor;
        m.debtMinor += e.debtBalanceMinor;
    }
    return m;
}

QStringList CustomerPageIndex::suggestions(const QString& fieldText, const QStringList& recent) const {
    const QString q = fieldText.trimmed().toLower();
    if (q.isEmpty()) {
        return recent;
    }
    QStringList found;
    const auto offer = [&found, &q](const QString& text) {
        if (!text.isEmpty() && text.toLower().contains(q) && !found.contains(text)) {
            found.push_back(text);
        }
    };
    for (const QString& entry : recent) {
        offer(entry);
    }
    for (std::uint32_t i = 0; i < size() && std::size_t(found.size()) < kSuggestionLimit; ++i) {
        const CustomerDirectoryEntry& e = directory_->at(i);
        offer(qtext(e.name).trimmed());
        offer(qtext(e.phone.value_or("")).trimmed());
        offer(qtext(e.customerCode).trimmed());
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
        const QString text = qtext(it->is_string() ? it->get<std::string>() : it->dump()).trimmed();
        if (!text.isEmpty()) {
            parts.push_back(text);
        }
    }
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(QStringLiteral(" \u2022 "));
}

}  // namespace nelvo
