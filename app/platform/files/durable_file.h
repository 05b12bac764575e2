#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace nelvo {

// The steps of createFileDurably, in the order they happen.
enum class DurableFileStep {
    WroteTemporary,   // the bytes are in a private temporary file beside the target
    SyncedTemporary,  // ... and on the disk
    Published,        // the file appears under its name, complete
    SyncedFolder,     // the folder entry is on the disk (not on Windows, where the move writes through)
};
using DurableFileObserver = std::function<void(DurableFileStep)>;

// Creates `path` holding `bytes`, readable and writable by its owner only, so that after a crash
// or a power cut the path holds either nothing or all of the bytes. Never replaces a file that is
// there: when another process created it first, gives false and leaves that file alone. Throws
// std::runtime_error when the file cannot be made.
bool createFileDurably(const std::filesystem::path& path, std::string_view bytes,
                       const DurableFileObserver& observe = {});

}  // namespace nelvo
