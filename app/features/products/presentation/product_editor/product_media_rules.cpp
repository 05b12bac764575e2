/*
 * Turns a barcode and a name into image candidates and writes the chosen ones into the form. The
 * search starts up to four requests as separate tasks that append to one shared list, so the
 * list's order follows the answers and not the calls. The list drops repeats, and the search hands
 * back the whole of it; cutting it down to what is offered is a separate step. Applying a choice
 * changes the state first, then marks it dirty and asks for a rebuild.
 */
#include "features/products/presentation/product_editor/product_media_rules.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <memory>

namespace nelvo::product_editor {
namespace {

bool blank(const std::optional<std::string>& text) {
    return !text || QString::fromStdString(*text).trimmed().isEmpty();
}

// Parameters are taken by value because the coroutine frame must own them while it is suspended.
// Only the first product of the answer is used, and its thumbnail stands in when the featured
// address is missing or just whitespace.
QCoro::Task<void> catalogueCandidates(ProductMediaSearchPorts ports, CatalogProductFilter filter,
                                      std::shared_ptr<MediaCandidateList> list) {
    try {
        QCoro::Task<std::vector<CatalogProductSnapshot>> asking = ports.catalogue(std::move(filter));
        const std::vector<CatalogProductSnapshot> products = co_await std::move(asking);
        if (!products.empty()) {
            const CatalogProductSnapshot& first = products.front();
            list->add(blank(first.featuredUrl) ? first.thumbnailUrl : first.featuredUrl, first.name,
                      MediaCandidateSource::catalogue);
        }
    } catch (...) {
        // A source that fails offers nothing; the others still count.
    }
}

QCoro::Task<void> lookupCandidates(ProductMediaSearchPorts ports, std::string barcode,
                                   std::shared_ptr<MediaCandidateList> list) {
    try {
        QCoro::Task<std::optional<ExternalProductInfo>> asking = ports.lookup(std::move(barcode));
        const std::optional<ExternalProductInfo> info = co_await std::move(asking);
        if (info) {
            list->add(info->imageUrl, info->name, MediaCandidateSource::web);
        }
    } catch (...) {
    }
}

QCoro::Task<void> searchCandidates(ProductMediaSearchPorts ports, std::string name,
                                   std::shared_ptr<MediaCandidateList> list) {
    try {
        QCoro::Task<std::vector<ExternalProductSuggestion>> asking =
            ports.search(std::move(name), int(MediaCandidateList::kOffered));
        const std::vector<ExternalProductSuggestion> hits = co_await std::move(asking);
        for (const ExternalProductSuggestion& hit : hits) {
            list->add(hit.imageUrl, hit.name, MediaCandidateSource::web);
        }
    } catch (...) {
    }
}

}  // namespace

std::string pickedImageExtension(const std::string& pathOrName) {
    const std::size_t slash = pathOrName.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? pathOrName : pathOrName.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // Covers a name without a dot and one that ends in a dot: "scan." has its dot at 4 and size 5,
    // so 4 + 1 >= 5 gives "jpg".
    if (dot == std::string::npos || dot + 1 >= name.size()) {
        return "jpg";
    }
    std::string suffix = name.substr(dot + 1);
    for (char& c : suffix) {
        const auto byte = static_cast<unsigned char>(c);
        // The range test comes first, so isalnum, whose answer depends on the locale, is never
        // asked about non-ASCII bytes.
        if (byte >= 0x80 || !std::isalnum(byte)) {
            return "jpg";
        }
        c = static_cast<char>(std::tolower(byte));
    }
    return suffix;
}

void MediaCandidateList::add(const std::optional<std::string>& imageUrl,
                             const std::optional<std::string>& productName, MediaCandidateSource source) {
    if (!imageUrl || imageUrl->empty()) {
        return;
    }
    // Addresses are compared exactly, and the first arrival keeps its name and source when a later
    // one repeats the address.
    const bool known = std::any_of(candidates_.begin(), candidates_.end(),
                                   [&](const MediaCandidate& c) { return c.imageUrl == *imageUrl; });
    if (!known) {
        candidates_.push_back({*imageUrl, productName.value_or(""), source});
    }
}

std::vector<MediaCandidate> MediaCandidateList::offered() const {
    std::vector<MediaCandidate> first = candidates_;
    if (first.size() > kOffered) {
        first.resize(kOffered);
    }
    return first;
}

QCoro::Task<std::vector<MediaCandidate>> searchProductMedia(ProductMediaSearchPorts ports,
                                                            std::string barcode, std::string name) {
    auto list = std::make_shared<MediaCandidateList>();
    // Tasks start at once: every request is in flight before the first answer is awaited.
    std::vector<QCoro::Task<void>> running;
    if (!barcode.empty()) {
        CatalogProductFilter byBarcode;
        byBarcode.barcode = barcode;
        running.push_back(catalogueCandidates(ports, std::move(byBarcode), list));
        running.push_back(lookupCandidates(ports, barcode, list));
    }
    if (!name.empty()) {
        CatalogProductFilter byName;
        byName.query = name;
        running.push_back(catalogueCandidates(ports, std::move(byName), list));
        running.push_back(searchCandidates(ports, name, list));
    }
    // Awaiting in order does not hold back later requests. The helpers swallow their own
    // exceptions, so one failed request does not end this loop early.
    for (QCoro::Task<void>& task : running) {
        co_await std::move(task);
    }
    co_return list->all();
}

void applyChosenMedia(ProductEditorState& state, const std::vector<MediaCandidate>& chosen) {
    if (chosen.empty()) {
        return;
    }
    auto next = chosen.begin();
    if (QString::fromStdString(state.featuredImage.url).trimmed().isEmpty()) {
        state.featuredImage.url = next->imageUrl;
        // Bytes of an earlier pick are dropped because the preview tile prefers bytes to an
        // address and would go on showing the old picture.
        state.featuredImage.pickedBytes.reset();
        ++next;
    }
    // With A, B and C chosen and no featured image, A is featured and B and C land here; otherwise
    // all three do.
    for (; next != chosen.end(); ++next) {
        state.galleryImages.push_back(std::make_shared<MediaSlot>(MediaSlot{next->imageUrl, std::nullopt}));
    }
    state.markDirty();
    if (state.onRebuild) {
        state.onRebuild();
    }
}

}  // namespace nelvo::product_editor
