// Qt-free. Built on Windows only.
#ifdef _WIN32

#include "platform/local_auth/windows_hello_win32.h"

#include <windows.h>

#include <hstring.h>
#include <inspectable.h>

#include <chrono>
#include <thread>

namespace nelvo {

namespace {

// The Windows SDK declares these in userconsentverifierinterop.h and
// windows.security.credentials.ui.h, which mingw-w64 does not ship; the identifiers are the
// documented ones.
const IID kUserConsentVerifierStatics = {
    0xaf4f3f91, 0x564c, 0x4ddc, {0xb8, 0xb5, 0x97, 0x34, 0x47, 0x62, 0x7c, 0x65}};
const IID kUserConsentVerifierInterop = {
    0x39e050c3, 0x4e74, 0x441a, {0x8d, 0xc0, 0xb8, 0x11, 0x04, 0xdf, 0x94, 0x9c}};
// IAsyncOperation<UserConsentVerificationResult>.
const IID kAsyncVerificationResult = {
    0xfd596ffd, 0x2318, 0x558f, {0x9d, 0xbe, 0xd2, 0x1d, 0xf4, 0x37, 0x64, 0xa5}};
const IID kAsyncInfo = {0x00000036, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

constexpr wchar_t kVerifierClass[] = L"Windows.Security.Credentials.UI.UserConsentVerifier";

// Calls go through the vtable by position, so the methods must keep this order and these
// signatures, even those that are not called.
struct UserConsentVerifierStatics : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE CheckAvailabilityAsync(IInspectable** operation) = 0;
    virtual HRESULT STDMETHODCALLTYPE RequestVerificationAsync(HSTRING message, IInspectable** operation) = 0;
};

struct UserConsentVerifierInterop : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE RequestVerificationForWindowAsync(HWND window, HSTRING message,
                                                                        REFIID riid, void** operation) = 0;
};

// IAsyncOperation<E> for an enumeration E, which travels as a 32-bit integer.
struct AsyncOperationOfEnum : IInspectable {
    // Slots 0 to 5 belong to IUnknown and IInspectable. The two handler methods take 6 and 7,
    // which puts GetResults at 8; removing either would make that call land on the wrong function.
    virtual HRESULT STDMETHODCALLTYPE put_Completed(IUnknown* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Completed(IUnknown** handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetResults(INT32* results) = 0;
};

struct IAsyncInfoCalls : IInspectable {
    virtual HRESULT STDMETHODCALLTYPE get_Id(UINT32* id) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Status(INT32* status) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT* error) = 0;
    virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
};

// Only these states are told apart; awaitEnum treats any other value as an error.
constexpr INT32 kAsyncStarted = 0;
constexpr INT32 kAsyncCompleted = 1;
constexpr INT32 kAsyncCanceled = 2;

using RoInitializeCall = HRESULT(WINAPI*)(int);
using RoUninitializeCall = void(WINAPI*)();
using RoGetActivationFactoryCall = HRESULT(WINAPI*)(HSTRING, REFIID, void**);
using WindowsCreateStringCall = HRESULT(WINAPI*)(PCWSTR, UINT32, HSTRING*);
using WindowsDeleteStringCall = HRESULT(WINAPI*)(HSTRING);

// The Windows Runtime's entry points, looked up by name: a system without them (before Windows 8,
// or Wine without the class) simply has no Windows Hello.
struct RuntimeCalls {
    RoInitializeCall initialize = nullptr;
    RoUninitializeCall uninitialize = nullptr;
    RoGetActivationFactoryCall activationFactory = nullptr;
    WindowsCreateStringCall createString = nullptr;
    WindowsDeleteStringCall deleteString = nullptr;

    // The lookup runs once, on first use. The library is never unloaded, so the pointers stay
    // valid for the life of the process.
    static const RuntimeCalls& get() {
        static const RuntimeCalls calls = [] {
            RuntimeCalls c;
            if (HMODULE module = LoadLibraryW(L"combase.dll")) {
                c.initialize = reinterpret_cast<RoInitializeCall>(
                    reinterpret_cast<void*>(GetProcAddress(module, "RoInitialize")));
                c.uninitialize = reinterpret_cast<RoUninitializeCall>(
                    reinterpret_cast<void*>(GetProcAddress(module, "RoUninitialize")));
                c.activationFactory = reinterpret_cast<RoGetActivationFactoryCall>(
                    reinterpret_cast<void*>(GetProcAddress(module, "RoGetActivationFactory")));
                c.createString = reinterpret_cast<WindowsCreateStringCall>(
                    reinterpret_cast<void*>(GetProcAddress(module, "WindowsCreateString")));
                c.deleteString = reinterpret_cast<WindowsDeleteStringCall>(
                    reinterpret_cast<void*>(GetProcAddress(module, "WindowsDeleteString")));
            }
            return c;
        }();
        return calls;
    }
    // All five are needed together, so callers check this before using any of them; one missing
    // entry point counts as having no Windows Hello.
    bool complete() const {
        return initialize && uninitialize && activationFactory && createString && deleteString;
    }
};

// Owns a Windows Runtime string for the length of a scope. Creation can fail, so result() has to
// be checked before get() is used. It keeps a reference to the call table, which must outlive it.
class RuntimeString {
public:
    RuntimeString(const RuntimeCalls& calls, const std::wstring& text) : calls_(calls) {
        result_ = calls.createString(text.c_str(), static_cast<UINT32>(text.size()), &value_);
    }
    ~RuntimeString() {
        if (value_) {
            calls_.deleteString(value_);
        }
    }
    RuntimeString(const RuntimeString&) = delete;
    RuntimeString& operator=(const RuntimeString&) = delete;
    HRESULT result() const { return result_; }
    HSTRING get() const { return value_; }

private:
    const RuntimeCalls& calls_;
    HSTRING value_ = nullptr;
    HRESULT result_ = E_FAIL;
};

// Holds one COM reference and releases it on destruction. Copying is disabled because a copy would
// release the same reference twice.
template <class T>
class ComPointer {
public:
    ComPointer() = default;
    ~ComPointer() {
        if (p_) {
            p_->Release();
        }
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    // Both address getters let a callee store a pointer whose reference is already counted. Use
    // them only while this is empty, since they do not release an earlier pointer.
    void** out() { return reinterpret_cast<void**>(&p_); }
    T** typed() { return &p_; }

private:
    T* p_ = nullptr;
};

// The apartment this thread joins for one call; left again only if this call entered it.
class Apartment {
public:
    explicit Apartment(const RuntimeCalls& calls) : calls_(calls) {
        const HRESULT hr = calls.initialize(1 /* RO_INIT_MULTITHREADED */);
        // S_FALSE, for a thread that had already joined the same kind of apartment, also counts as
        // success and needs its matching uninitialize. RPC_E_CHANGED_MODE joined nothing, so it
        // must not be balanced.
        entered_ = SUCCEEDED(hr);
        // Already in a single-threaded apartment: the call works there too.
        usable_ = entered_ || hr == RPC_E_CHANGED_MODE;
        result_ = hr;
    }
    ~Apartment() {
        if (entered_) {
            calls_.uninitialize();
        }
    }
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
    bool usable() const { return usable_; }
    HRESULT result() const { return result_; }

private:
    const RuntimeCalls& calls_;
    bool entered_ = false;
    bool usable_ = false;
    HRESULT result_ = S_OK;
};

// Waits for a Windows Runtime operation without a completion object: the operation is polled, and
// the thread's window messages are served meanwhile so that a prompt owned by this thread draws.
HRESULT awaitEnum(IInspectable* operation, INT32* answer) {
    // Status and error code live on a separate interface of the same operation, hence the query.
    ComPointer<IAsyncInfoCalls> info;
    HRESULT hr = operation->QueryInterface(kAsyncInfo, info.out());
    if (FAILED(hr)) {
        return hr;
    }
    INT32 status = kAsyncStarted;
    // There is no time limit: the loop runs until the operation leaves the started state or its
    // status cannot be read.
    while (SUCCEEDED(hr = info->get_Status(&status)) && status == kAsyncStarted) {
        MSG message;
        // The null window takes messages for every window of this thread, so their handlers run
        // inside this call.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Keeps the polling from using a full core, at the cost of noticing the end up to about 20
        // ms late.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (FAILED(hr)) {
        return hr;
    }
    if (status == kAsyncCanceled) {
        // windowsHelloOutcomeOf maps this code to cancelled, the same outcome as answer 6.
        return HRESULT_FROM_WIN32(ERROR_CANCELLED);
    }
    if (status != kAsyncCompleted) {
        HRESULT error = E_FAIL;
        info->get_ErrorCode(&error);
        // Guards against an operation that failed but reports a succeeding code; passing that on
        // would make the caller read `answer` as a real result.
        return FAILED(error) ? error : E_FAIL;
    }
    // The cast is valid only if the pointer already is the IAsyncOperation interface, which both
    // request methods deliver; a plain IInspectable of another interface would have a different
    // vtable.
    return static_cast<AsyncOperationOfEnum*>(operation)->GetResults(answer);
}

// Fetches the class's activation factory, asking directly for its statics interface. The name
// string is needed only during the call and is freed on return.
HRESULT verifierStatics(const RuntimeCalls& calls, ComPointer<UserConsentVerifierStatics>& statics) {
    RuntimeString name(calls, kVerifierClass);
    if (FAILED(name.result())) {
        return name.result();
    }
    return calls.activationFactory(name.get(), kUserConsentVerifierStatics, statics.out());
}

}  // namespace

// The HRESULT is judged first, and `answer` counts only when it succeeded. S_OK with 0 is
// verified, while E_ABORT with 0 is cancelled, which is why callers can pass 0 next to a failed
// HRESULT.
WindowsHelloOutcome windowsHelloOutcomeOf(std::int32_t hresult, std::int32_t answer) {
    const HRESULT hr = static_cast<HRESULT>(hresult);
    if (SUCCEEDED(hr)) {
        // UserConsentVerificationResult and UserConsentVerifierAvailability share their first five
        // values; 5 and 6 exist only for a prompt.
        switch (answer) {
            case 0:
                return WindowsHelloOutcome::verified;
            case 1:
                return WindowsHelloOutcome::unavailable;
            case 2:
                return WindowsHelloOutcome::notConfigured;
            case 3:
                return WindowsHelloOutcome::disabledByPolicy;
            case 4:
                return WindowsHelloOutcome::busy;
            case 5:
                return WindowsHelloOutcome::retriesExhausted;
            case 6:
                return WindowsHelloOutcome::cancelled;
            // Includes the -1 that callers start with, so an answer that was never written cannot
            // pass for verified.
            default:
                return WindowsHelloOutcome::failed;
        }
    }
    switch (hr) {
        case HRESULT_FROM_WIN32(ERROR_CANCELLED):
        case E_ABORT:
            return WindowsHelloOutcome::cancelled;
        // No such class or entry point on this system.
        case REGDB_E_CLASSNOTREG:
        case CLASS_E_CLASSNOTAVAILABLE:
        case E_NOINTERFACE:
        case E_NOTIMPL:
        case HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND):
        case HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND):
            return WindowsHelloOutcome::unavailable;
        default:
            return WindowsHelloOutcome::failed;
    }
}

// Checks without prompting and blocks until the system answers. Here `verified` means only that
// the check returned 0, so Windows Hello can be used; nobody has been identified yet.
WindowsHelloOutcome windowsHelloAvailability() {
    const RuntimeCalls& calls = RuntimeCalls::get();
    if (!calls.complete()) {
        return WindowsHelloOutcome::unavailable;
    }
    // Must stay above the COM pointers: locals are destroyed in reverse order, so they are
    // released while the thread is still in the apartment.
    Apartment apartment(calls);
    if (!apartment.usable()) {
        // An unusable apartment always carries a failed HRESULT, so the 0 is not read as an
        // answer.
        return windowsHelloOutcomeOf(apartment.result(), 0);
    }
    ComPointer<UserConsentVerifierStatics> statics;
    HRESULT hr = verifierStatics(calls, statics);
    if (FAILED(hr)) {
        return windowsHelloOutcomeOf(hr, 0);
    }
    ComPointer<IInspectable> operation;
    hr = statics->CheckAvailabilityAsync(operation.typed());
    INT32 answer = -1;
    if (SUCCEEDED(hr)) {
        hr = awaitEnum(operation.get(), &answer);
    }
    return windowsHelloOutcomeOf(hr, answer);
}

// Shows the prompt and blocks the calling thread until it is answered, serving that thread's
// window messages meanwhile. A null `window` is allowed and gives a prompt without an owner.
WindowsHelloOutcome windowsHelloVerify(void* window, const std::wstring& message) {
    const RuntimeCalls& calls = RuntimeCalls::get();
    if (!calls.complete()) {
        return WindowsHelloOutcome::unavailable;
    }
    Apartment apartment(calls);
    if (!apartment.usable()) {
        return windowsHelloOutcomeOf(apartment.result(), 0);
    }
    ComPointer<UserConsentVerifierStatics> statics;
    HRESULT hr = verifierStatics(calls, statics);
    if (FAILED(hr)) {
        return windowsHelloOutcomeOf(hr, 0);
    }
    RuntimeString text(calls, message);
    if (FAILED(text.result())) {
        return windowsHelloOutcomeOf(text.result(), 0);
    }
    ComPointer<IInspectable> operation;
    // A desktop program must name the window that owns the prompt; without the interop interface
    // (before Windows 10 1709) the prompt opens on its own.
    ComPointer<UserConsentVerifierInterop> interop;
    // The interop interface is queried from the same factory object, and a failed query selects
    // the other branch instead of ending the call.
    if (window && SUCCEEDED(statics->QueryInterface(kUserConsentVerifierInterop, interop.out()))) {
        // This variant returns whichever interface is asked for, so the id must be that of the
        // result operation for awaitEnum to read it.
        hr = interop->RequestVerificationForWindowAsync(static_cast<HWND>(window), text.get(),
                                                        kAsyncVerificationResult, operation.out());
    } else {
        hr = statics->RequestVerificationAsync(text.get(), operation.typed());
    }
    INT32 answer = -1;
    // If the request itself failed there is no operation to wait for, and its HRESULT alone
    // decides the outcome.
    if (SUCCEEDED(hr)) {
        hr = awaitEnum(operation.get(), &answer);
    }
    return windowsHelloOutcomeOf(hr, answer);
}

}  // namespace nelvo

#endif  // _WIN32
