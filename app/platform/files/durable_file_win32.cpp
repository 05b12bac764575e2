/*
 * Writes and flushes a temporary file next to the target, then moves it to the real name without
 * permission to replace, so a file that is already there survives. Failing to write, flush or move
 * deletes the temporary file; a taken name gives false and other errors throw.
 */
#ifdef _WIN32

#include "platform/files/durable_file.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace nelvo {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, DWORD error) {
    throw std::runtime_error(what + " " + path.string() + " (error " + std::to_string(error) + ")");
}

void note(const DurableFileObserver& observe, DurableFileStep step) {
    if (observe) {
        observe(step);
    }
}

}  // namespace

// The folder under the user's profile is private to the user already; the move writes through, so
// no separate flush of the folder is needed.
bool createFileDurably(const std::filesystem::path& path, std::string_view bytes,
                       const DurableFileObserver& observe) {
    // The process id keeps two processes apart, and CREATE_NEW below refuses a name that already
    // exists.
    const std::wstring temporary = path.wstring() + L".tmp-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                   std::to_wstring(GetTickCount64());
    const HANDLE file =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fail("cannot create a temporary file for", path, GetLastError());
    }
    DWORD written = 0;
    // WriteFile takes a 32-bit count. Input of 4 GiB plus 5 bytes would be passed as 5, and the
    // comparison with the full size then turns that into a failure.
    const bool wrote = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size();
    if (wrote) {
        note(observe, DurableFileStep::WroteTemporary);
    }
    const bool synced = wrote && FlushFileBuffers(file);
    // Read before CloseHandle and DeleteFileW, which may overwrite it.
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!synced) {
        DeleteFileW(temporary.c_str());
        fail("cannot write", path, error);
    }
    note(observe, DurableFileStep::SyncedTemporary);
    if (!MoveFileExW(temporary.c_str(), path.wstring().c_str(), MOVEFILE_WRITE_THROUGH)) {
        const DWORD moveError = GetLastError();
        DeleteFileW(temporary.c_str());
        if (moveError == ERROR_ALREADY_EXISTS || moveError == ERROR_FILE_EXISTS) {
            return false;
        }
        fail("cannot create", path, moveError);
    }
    note(observe, DurableFileStep::Published);
    return true;
}

}  // namespace nelvo

#endif  // _WIN32
