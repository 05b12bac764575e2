/*
 * Checks that a product search index written out as bytes comes back as an equal index, and that
 * altered bytes are refused. A generated shop is built into an index, saved through a writer into
 * chunks held in memory, and loaded again through a reader that draws those chunks one by one. The
 * loaded index is then compared with the original by its stored fields and by its search results,
 * before and after the same changes are applied to both. The refusal test edits or shortens one
 * whole chunk and expects no index back.
 */
#include "core/search/index_bytes.h"
#include "features/products/data/product_search_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace nelvo {
namespace {

// A shop with every part the products page reads, duplicates, categories with blanks around them,
// and texts long enough for many runs.
std::vector<ProductSearchEntry> shop(int count) {
    // The fixed seed restarts the sequence at each call, so a failing shop can be built again by
    // running the same test.
    std::mt19937 random(3);
    const char* words[] = {"sugar", "rice", "huile", "thé", "çafé", "سكر", "حليب", "pièce"};
    std::vector<ProductSearchEntry> entries;
    // rowid and id follow this loop's order while the list returned is sorted by name, so a
    // product's position says nothing about its rowid.
    for (int i = 0; i < count; ++i) {
        const std::string name = std::string(words[random() % 8]) + " " + std::to_string(random() % 500);
        const std::string sku = "sku-" + std::to_string(i);
        std::optional<std::string> category;
        // About a third of the products get no category, and about half of the others carry a
        // leading blank, such as " c1" beside "c1".
        if (random() % 3 != 0) {
            category = (random() % 2 ? " c" : "c") + std::to_string(random() % 5);
        }
        // Keys are drawn from count / 2 + 1 values, so duplicates are certain in a large shop:
        // 3000 products share at most 1501 keys. Scores have three values and sync times four,
        // which makes ties within a group likely.
        entries.push_back(ProductSearchEntry{
            .id = "p" + std::to_string(i),
            .rowid = i + 1,
            .name = name,
            .haystack = name + " " + sku + " " + std::to_string(6001000000000LL + i),
            .nameAndSku = name + " " + sku,
            .categoryId = category,
            .isActive = random() % 5 != 0,
            .deduplicationKey = "k" + std::to_string(random() % (count / 2 + 1)),
            .deduplicationScore = std::int64_t(random() % 3),
            .lastSyncedMillis = std::int64_t(random() % 4) * 1000,
            .filterText = name + '\x1f' + sku + '\x1f',
            .suggestionText = name + '\x1f' + sku + '\x1f' + "brand" + '\x1f' + '\x1f',
            .trackInventory = random() % 2 == 0,
            .stockOnHand = double(random() % 40),
            .stockThresholdLow = 5,
            .hasVariants = random() % 4 == 0,
        });
    }
    // Names can repeat, so the id settles ties. Ids compare as strings, which puts "p10" before
    // "p2".
    std::sort(entries.begin(), entries.end(), [](const ProductSearchEntry& a, const ProductSearchEntry& b) {
        return a.name != b.name ? a.name < b.name : a.id < b.id;
    });
    return entries;
}

std::vector<std::string> written(const ProductSearchIndex& index, std::size_t chunkBytes) {
    std::vector<std::string> chunks;
    IndexBytesWriter writer([&](std::string&& chunk) { chunks.push_back(std::move(chunk)); }, chunkBytes);
    index.save(writer);
    writer.finish();
    return chunks;
}

// The same bytes written a chunk a pass, as the database's copy is written a chunk a write.
std::vector<std::string> writtenChunkByChunk(const ProductSearchIndex& index, std::size_t chunkBytes) {
    std::vector<std::string> chunks;
    // Each pass saves the whole index again but names one chunk number to hand over.
    for (std::uint64_t only = 0;; ++only) {
        IndexBytesWriter writer([&](std::string&& chunk) { chunks.push_back(std::move(chunk)); }, chunkBytes,
                                only);
        index.save(writer);
        writer.finish();
        // The end is known only after a pass, from the writer's count of bytes. With chunks of
        // 977, an index of 2000 bytes takes three passes (977, 1954, 2931), and one of 1954 bytes
        // stops after two, with no empty pass at the end.
        if ((only + 1) * chunkBytes >= writer.written()) {
            return chunks;
        }
    }
}

// The total is passed apart from the chunks so that a test can promise more bytes than it
// supplies. No value means that the bytes were refused.
std::optional<ProductSearchIndex> readBack(std::vector<std::string> chunks, std::uint64_t total) {
    std::size_t next = 0;
    // Once the chunks run out the source gives empty strings. It refers to this function's locals,
    // so loading has to end before the return.
    IndexBytesReader reader([&]() { return next < chunks.size() ? chunks[next++] : std::string(); }, total);
    return ProductSearchIndex::load(reader);
}

std::uint64_t sizeOf(const std::vector<std::string>& chunks) {
    std::uint64_t total = 0;
    for (const std::string& chunk : chunks) {
        total += chunk.size();
    }
    return total;
}

// Every filter and text of both kinds of index, as the sale screens, the global search and the
// products page ask them.
void expectSameAnswers(const ProductSearchIndex& expected, const ProductSearchIndex& actual) {
    // Sizes must agree before the loop reads both indexes at the same positions. A failed ASSERT
    // leaves this helper but not the test that called it.
    ASSERT_EQ(actual.size(), expected.size());
    ASSERT_EQ(actual.parts(), expected.parts());
    const bool everything = expected.parts() == ProductSearchIndex::Parts::everything;
    for (std::uint32_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(actual.id(i), expected.id(i));
        ASSERT_EQ(actual.name(i), expected.name(i));
        ASSERT_EQ(actual.isActive(i), expected.isActive(i));
        ASSERT_EQ(actual.isRepresentative(i), expected.isRepresentative(i));
        // These fields are compared only for an index built with all its parts; the search kind is
        // held to the four checks above.
        if (everything) {
            ASSERT_EQ(actual.filterFields(i), expected.filterFields(i));
            ASSERT_EQ(actual.suggestionTexts(i), expected.suggestionTexts(i));
            ASSERT_EQ(actual.filterCategory(i), expected.filterCategory(i));
            ASSERT_EQ(actual.stockOnHand(i), expected.stockOnHand(i));
            ASSERT_EQ(actual.tracksInventory(i), expected.tracksInventory(i));
            ASSERT_EQ(actual.hasVariants(i), expected.hasVariants(i));
        }
    }
    std::vector<ProductSearchIndex::Text> texts{ProductSearchIndex::Text::haystack,
                                                ProductSearchIndex::Text::nameAndSku};
    if (everything) {
        texts.push_back(ProductSearchIndex::Text::filter);
    }
    // The needles run from the empty one to one that no product holds. "600100000012" is the start
    // of the barcodes of p120 to p129, which are in the haystack but not in the name and SKU.
    for (const std::string needle : {"", "s", "su", "sugar 1", "é", "سك", "sku-7", "600100000012", "zzz"}) {
        for (const ProductSearchIndex::Text text : texts) {
            for (const std::optional<std::string>& category :
                 {std::optional<std::string>(), std::optional<std::string>("c1")}) {
                for (const bool deduplicate : {true, false}) {
                    SCOPED_TRACE("[" + needle + "] " + category.value_or("-"));
                    const ProductSearchIndex::Filter filter{
                        .categoryId = category, .deduplicate = deduplicate, .text = text};
                    EXPECT_EQ(actual.match(needle, filter), expected.match(needle, filter));
                }
            }
        }
        const ProductSearchIndex::Filter tops{.includeInactive = true, .representativesOnly = true};
        EXPECT_EQ(actual.match(needle, tops), expected.match(needle, tops));
    }
}

// An index read back from its bytes, whatever the chunk size, answers every search as the one
// written, and a write patches both alike; written a chunk a pass, the bytes are the same.
TEST(ProductSearchIndexBytesTest, AnIndexReadBackAnswersAsTheOneWritten) {
    const std::vector<ProductSearchEntry> entries = shop(3000);
    for (const auto parts : {ProductSearchIndex::Parts::everything, ProductSearchIndex::Parts::search}) {
        const ProductSearchIndex index(entries, parts);
        // One-byte chunks split every value longer than a byte across reads, and 977 puts the
        // chunk edges at uneven places inside the data.
        for (const std::size_t chunkBytes : {std::size_t(1), std::size_t(977), std::size_t(4) << 20}) {
            SCOPED_TRACE(chunkBytes);
            const std::vector<std::string> chunks = written(index, chunkBytes);
            // Skipped for one-byte chunks, where saving the whole index once per byte would make
            // the work grow with the square of its size.
            if (chunkBytes > 1) {
                EXPECT_EQ(writtenChunkByChunk(index, chunkBytes), chunks);
            }
            std::optional<ProductSearchIndex> read = readBack(chunks, sizeOf(chunks));
            ASSERT_TRUE(read.has_value());
            expectSameAnswers(index, *read);
            if (chunkBytes != 977) {
                continue;
            }
            // The first product's new name sorts ahead of all the others, so its position changes.
            // The second joins the duplicate group of entries[0], which can change the group's
            // representative.
            std::vector<ProductSearchEntry> current{entries[10], entries[2000]};
            current[0].name = "aaa first";
            current[1].deduplicationKey = entries[0].deduplicationKey;
            // The two rowids can come in either order because the entries are sorted by name; min
            // and max hand them over ascending.
            const std::vector<std::int64_t> changed{std::min(current[0].rowid, current[1].rowid),
                                                    std::max(current[0].rowid, current[1].rowid)};
            const std::optional<ProductSearchIndex> patched = index.withChanges(changed, current);
            const std::optional<ProductSearchIndex> patchedRead = read->withChanges(changed, current);
            ASSERT_TRUE(patched && patchedRead);
            expectSameAnswers(*patched, *patchedRead);
        }
    }
    // An index of no products must load as a present index of size zero, which differs from the
    // missing value that marks a refusal.
    const ProductSearchIndex empty(std::vector<ProductSearchEntry>{});
    const std::vector<std::string> chunks = written(empty, 64);
    const std::optional<ProductSearchIndex> read = readBack(chunks, sizeOf(chunks));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), 0u);
}

// Bytes cut short, damaged or of another form are refused, never searched.
TEST(ProductSearchIndexBytesTest, BytesCutShortOrDamagedAreRefused) {
    const ProductSearchIndex index(shop(400));
    // A chunk limit of 1 GiB keeps the whole index in one string, so the edits below can use plain
    // offsets from its start.
    const std::vector<std::string> chunks = written(index, std::size_t(1) << 30);
    ASSERT_EQ(chunks.size(), 1u);
    const std::string whole = chunks[0];
    for (const std::size_t cut :
         {std::size_t(0), std::size_t(3), std::size_t(9), whole.size() / 2, whole.size() - 1}) {
        SCOPED_TRACE(cut);
        // Here the promised total is the full size, so the source runs dry early.
        EXPECT_FALSE(readBack({whole.substr(0, cut)}, whole.size()).has_value());
        // Here the total agrees with the bytes supplied, so the shortage shows only in the
        // contents. A cut of 9 ends just before the first text's length.
        EXPECT_FALSE(readBack({whole.substr(0, cut)}, cut).has_value());
    }
    // More bytes than the index holds.
    EXPECT_FALSE(readBack({whole + "x"}, whole.size() + 1).has_value());
    std::string otherForm = whole;
    // Adding one always changes the byte, since the cast wraps at the end of its range, and the
    // size stays the same.
    otherForm[0] = char(otherForm[0] + 1);
    EXPECT_FALSE(readBack({otherForm}, otherForm.size()).has_value());
    // The first text's length (after the form, the parts and the count) claims more than there is.
    std::string tooLong = whole;
    // The eight bytes from offset 9 now claim 2^60 bytes of text. An exception from trying to
    // allocate that much would fail the test too, as a missing value is expected.
    const std::uint64_t huge = std::uint64_t(1) << 60;
    std::memcpy(tooLong.data() + 9, &huge, sizeof huge);
    EXPECT_FALSE(readBack({tooLong}, tooLong.size()).has_value());
    // A count that disagrees with the texts.
    std::string otherCount = whole;
    otherCount[5] = char(otherCount[5] + 1);
    EXPECT_FALSE(readBack({otherCount}, otherCount.size()).has_value());
}

}  // namespace
}  // namespace nelvo
