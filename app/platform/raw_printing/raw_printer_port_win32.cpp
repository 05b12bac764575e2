// Qt-free. Built on Windows only: the spooler back end of raw printing.
#ifdef _WIN32

#include "platform/raw_printing/raw_printer_port.h"
#include "platform/raw_printing/raw_write_loop.h"

#include <windows.h>

#include <winspool.h>

#include <string>
#include <vector>

namespace nelvo {

namespace {

// The wide-character functions: printer names outside the ANSI code page survive the trip.
using OpenPrinterWFn = BOOL(WINAPI*)(LPWSTR, LPHANDLE, LPPRINTER_DEFAULTSW);
using ClosePrinterFn = BOOL(WINAPI*)(HANDLE);
using StartDocPrinterWFn = DWORD(WINAPI*)(HANDLE, DWORD, LPBYTE);
using EndDocPrinterFn = BOOL(WINAPI*)(HANDLE);
using StartPagePrinterFn = BOOL(WINAPI*)(HANDLE);
using EndPagePrinterFn = BOOL(WINAPI*)(HANDLE);
using WritePrinterFn = BOOL(WINAPI*)(HANDLE, LPVOID, DWORD, LPDWORD);
using AbortPrinterFn = BOOL(WINAPI*)(HANDLE);
using GetDefaultPrinterWFn = BOOL(WINAPI*)(LPWSTR, LPDWORD);
using EnumPrintersWFn = BOOL(WINAPI*)(DWORD, LPWSTR, DWORD, LPBYTE, DWORD, LPDWORD, LPDWORD);

std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), length);
    return out;
}

std::string utf8(const wchar_t* text) {
    if (!text || !*text) {
        return {};
    }
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) {
        return {};
    }
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), length, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(length - 1));
    return out;
}

// "winspool.drv", loaded for one operation and released with it.
class Spooler {
public:
    Spooler() : module_(LoadLibraryW(L"winspool.drv")) {
        if (!module_) {
            throw RawPrinterUnavailable("winspool.drv could not be loaded (error " +
                                        std::to_string(GetLastError()) + ")");
        }
    }
    ~Spooler() { FreeLibrary(module_); }
    Spooler(const Spooler&) = delete;
    Spooler& operator=(const Spooler&) = delete;

    template <class Fn>
    Fn function(const char* name) const {
        FARPROC address = GetProcAddress(module_, name);
        if (!address) {
            throw RawPrinterUnavailable(std::string("winspool.drv has no ") + name);
        }
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(address));
    }

private:
    HMODULE module_;
};

class SpoolerJob final : public RawPrintJob {
public:
    SpoolerJob(std::unique_ptr<Spooler> spooler, HANDLE printer)
        : spooler_(std::move(spooler)),
          printer_(printer),
          closePrinter_(spooler_->function<ClosePrinterFn>("ClosePrinter")),
          startDoc_(spooler_->function<StartDocPrinterWFn>("StartDocPrinterW")),
          endDoc_(spooler_->function<EndDocPrinterFn>("EndDocPrinter")),
          startPage_(spooler_->function<StartPagePrinterFn>("StartPagePrinter")),
          endPage_(spooler_->function<EndPagePrinterFn>("EndPagePrinter")),
          write_(spooler_->function<WritePrinterFn>("WritePrinter")),
          abort_(spooler_->function<AbortPrinterFn>("AbortPrinter")) {}

    ~SpoolerJob() override {
        if (started_) {
            abort_(printer_);
        }
        closePrinter_(printer_);
    }

    bool startDocument(const std::string& documentName) override {
        std::wstring name = wide(documentName);
        wchar_t dataType[] = L"RAW";
        DOC_INFO_1W info{};
        info.pDocName = name.data();
        info.pOutputFile = nullptr;
        info.pDatatype = dataType;
        if (startDoc_(printer_, 1, reinterpret_cast<LPBYTE>(&info)) == 0) {
            return false;
        }
        started_ = true;
        if (!startPage_(printer_)) {
            cancel();
            return false;
        }
        return true;
    }

    bool writeAll(const unsigned char* data, std::size_t size) override {
        return started_ &&
               writeInFull(
                   data, size, [&](const unsigned char* chunk, std::uint32_t count, std::uint32_t& written) {
                       DWORD taken = 0;
                       const BOOL ok = write_(printer_, const_cast<unsigned char*>(chunk), count, &taken);
                       written = taken;
                       return ok != FALSE;
                   });
    }

    bool finish() override {
        if (!started_) {
            return false;
        }
        // Every byte is with the spooler now: the job prints whatever these report.
        endPage_(printer_);
        endDoc_(printer_);
        started_ = false;
        return true;
    }

    void cancel() override {
        if (started_) {
            abort_(printer_);
            started_ = false;
        }
    }

private:
    std::unique_ptr<Spooler> spooler_;
    HANDLE printer_;
    ClosePrinterFn closePrinter_;
    StartDocPrinterWFn startDoc_;
    EndDocPrinterFn endDoc_;
    StartPagePrinterFn startPage_;
    EndPagePrinterFn endPage_;
    WritePrinterFn write_;
    AbortPrinterFn abort_;
    bool started_ = false;
};

class SpoolerRawPrinterPort final : public RawPrinterPort {
public:
    std::unique_ptr<RawPrintJob> open(const std::string& printerName) override {
        auto spooler = std::make_unique<Spooler>();
        const auto openPrinter = spooler->function<OpenPrinterWFn>("OpenPrinterW");
        const auto closePrinter = spooler->function<ClosePrinterFn>("ClosePrinter");
        std::wstring name = wide(printerName);
        HANDLE printer = nullptr;
        if (!openPrinter(name.data(), &printer, nullptr) || !printer) {
            return nullptr;
        }
        try {
            return std::make_unique<SpoolerJob>(std::move(spooler), printer);
        } catch (...) {
            closePrinter(printer);
            throw;
        }
    }

    std::optional<std::string> defaultPrinterName() override {
        try {
            Spooler spooler;
            const auto getDefault = spooler.function<GetDefaultPrinterWFn>("GetDefaultPrinterW");
            wchar_t buffer[512] = {};
            DWORD size = 512;
            if (!getDefault(buffer, &size)) {
                return std::nullopt;
            }
            buffer[511] = L'\0';
            std::string name = utf8(buffer);
            return name.empty() ? std::nullopt : std::optional<std::string>(std::move(name));
        } catch (const RawPrinterUnavailable&) {
            return std::nullopt;
        }
    }

    std::vector<std::string> printerNames() override {
        try {
            Spooler spooler;
            const auto enumPrinters = spooler.function<EnumPrintersWFn>("EnumPrintersW");
            constexpr DWORD kLocalAndConnections = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
            DWORD needed = 0;
            DWORD count = 0;
            enumPrinters(kLocalAndConnections, nullptr, 4, nullptr, 0, &needed, &count);
            if (needed == 0) {
                return {};
            }
            std::vector<BYTE> buffer(needed);
            if (!enumPrinters(kLocalAndConnections, nullptr, 4, buffer.data(), needed, &needed, &count)) {
                return {};
            }
            const auto* records = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
            std::vector<std::string> names;
            for (DWORD i = 0; i < count; ++i) {
                if (records[i].pPrinterName) {
                    names.push_back(utf8(records[i].pPrinterName));
                }
            }
            return names;
        } catch (const RawPrinterUnavailable&) {
            return {};
        }
    }
};

}  // namespace

std::unique_ptr<RawPrinterPort> createPlatformRawPrinterPort() {
    return std::make_unique<SpoolerRawPrinterPort>();
}

}  // namespace nelvo

#endif  // _WIN32
