/*
 * Opens the bytes in memory as a read-only archive and reads every entry to its end, discarding
 * the data. The first entry that fails to open or read settles the answer as false. Archive and
 * entry handles are closed by their owners on each return path.
 */
#include "platform/files/readable_zip.h"

#include <zip.h>

#include <array>
#include <memory>

namespace nelvo {

namespace {

struct ArchiveCloser {
    // Discarding closes the archive without writing anything, and releases the source it took
    // over.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

// Reads the entry to its end: libzip checks the size and CRC as the last bytes come.
bool entryReadsWhole(zip_t* archive, zip_uint64_t index) {
    const std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        return false;
    }
    std::array<char, 64 * 1024> chunk{};
    for (;;) {
        const zip_int64_t read = zip_fread(entry.get(), chunk.data(), chunk.size());
        if (read < 0) {
            return false;
        }
        if (read == 0) {
            return true;
        }
    }
}

}  // namespace

bool isReadableZipArchive(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        return false;
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It still belongs to `bytes`, which must outlive
    // the archive.
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        return false;
    }
    const std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source);  // not taken over when the open fails
        return false;
    }
    const zip_int64_t entries = zip_get_num_entries(archive.get(), 0);
    if (entries <= 0) {
        return false;
    }
    // One chunk buffer per entry is enough, since only the outcome of each read matters.
    for (zip_int64_t i = 0; i < entries; ++i) {
        if (!entryReadsWhole(archive.get(), static_cast<zip_uint64_t>(i))) {
            return false;
        }
    }
    return true;
}

}  // namespace nelvo
