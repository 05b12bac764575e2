#pragma once

#include "features/products/domain/catalog_product_filter.h"
#include "features/products/domain/catalog_product_snapshot.h"
#include "features/products/domain/external_product_lookup.h"
#include "features/products/presentation/product_editor/product_editor_state.h"

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The product editor's images without any widget: which picked files are taken, what an upload is
// named, and the online image search with what its choice does to the form.
namespace nelvo::product_editor {

// A picked file larger than this is refused: it would be read whole into memory and sent as is.
constexpr std::int64_t kMaxPickedImageBytes = 10 * 1024 * 1024;

// The extension an upload is named with: the suffix of the picked file's own name (never of a
// folder on its path) when it is ASCII letters and digits only, in lower case; else "jpg".
std::string pickedImageExtension(const std::string& pathOrName);

// Where an offered image was found.
enum class MediaCandidateSource { catalogue, web };

struct MediaCandidate {
    std::string imageUrl{};
    std::string productName{};
    MediaCandidateSource source = MediaCandidateSource::web;
    bool operator==(const MediaCandidate&) const = default;
};

// Candidates in the order they were offered, each image address once; an empty one is skipped.
class MediaCandidateList {
public:
    static constexpr std::size_t kOffered = 3;
    void add(const std::optional<std::string>& imageUrl, const std::optional<std::string>& productName,
             MediaCandidateSource source);
    const std::vector<MediaCandidate>& all() const { return candidates_; }
    // The first three: at most that many are ever offered.
    std::vector<MediaCandidate> offered() const;

private:
    std::vector<MediaCandidate> candidates_;
};

// The calls an image search makes.
struct ProductMediaSearchPorts {
    std::function<QCoro::Task<std::vector<CatalogProductSnapshot>>(CatalogProductFilter filter)> catalogue;
    std::function<QCoro::Task<std::optional<ExternalProductInfo>>(std::string barcode)> lookup;
    std::function<QCoro::Task<std::vector<ExternalProductSuggestion>>(std::string query, int limit)> search;
};

// Pictures of the product by its barcode (catalogue by barcode, outside lookup) and by its name
// (catalogue by query, outside search of 3), all asked at once; each answer adds its candidates as
// it arrives. A failed request adds nothing and is not reported.
QCoro::Task<std::vector<MediaCandidate>> searchProductMedia(ProductMediaSearchPorts ports,
                                                            std::string barcode, std::string name);

// The chosen candidates into the form: the first becomes the featured image while there is none,
// every other one a new gallery entry, in the order chosen. Marks the form changed.
void applyChosenMedia(ProductEditorState& state, const std::vector<MediaCandidate>& chosen);

}  // namespace nelvo::product_editor
