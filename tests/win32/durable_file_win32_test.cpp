/*
 * Exercises createFileDurably() on a real Windows folder: the target becomes visible only once it
 * is published, an existing target keeps its contents, and no extra file stays beside it. Each
 * test works in its own folder under the temporary path and removes it at the end.
 */
#include "platform/files/durable_file.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace nelvo {
namespace {

std::filesystem::path freshFolder() {
    wchar_t base[MAX_PATH + 1];
    ::GetTempPathW(MAX_PATH + 1, base);
    // The process id separates test runs going on at once, and the tick count separates folders
    // made at different times by one process.
    const auto folder =
        std::filesystem::path(base) / ("nelvo-durable-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                       std::to_string(::GetTickCount64()));
    std::filesystem::create_directories(folder);
    return folder;
}

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DurableFileWin32, TheFileAppearsWholeAndNoTemporaryIsLeft) {
    const auto folder = freshFolder();
    const auto target = folder / "master.key";
    std::vector<DurableFileStep> steps;
    // The explicit length of 9 keeps the NUL and the five bytes after it; without it the string
    // would end at "key".
    ASSERT_TRUE(createFileDurably(target, std::string("key\0bytes", 9), [&](DurableFileStep step) {
        steps.push_back(step);
        // At any step before publishing, the target name must not exist yet.
        if (step != DurableFileStep::Published && step != DurableFileStep::SyncedFolder) {
            EXPECT_FALSE(std::filesystem::exists(target));
        }
    }));
    EXPECT_EQ(contentsOf(target), std::string("key\0bytes", 9));
    // Stops the test before the indexing below could run past the end; a further step after
    // publishing is allowed.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[0], DurableFileStep::WroteTemporary);
    EXPECT_EQ(steps[1], DurableFileStep::SyncedTemporary);
    EXPECT_EQ(steps[2], DurableFileStep::Published);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(folder);
}

TEST(DurableFileWin32, AFileThatIsThereIsNeverReplaced) {
    const auto folder = freshFolder();
    const auto target = folder / "master.key";
    ASSERT_TRUE(createFileDurably(target, "first"));
    EXPECT_FALSE(createFileDurably(target, "second"));
    EXPECT_EQ(contentsOf(target), "first");
    // One entry means the refused second call left no temporary file either.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace nelvo
