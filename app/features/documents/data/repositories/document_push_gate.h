#pragma once

#include <coroutine>
#include <deque>

namespace nelvo {

// Lets one command push run at a time on the UI thread: a second run waits for the first to end
// instead of sending the same outbox rows again. Hand-over to a waiting run happens on the event
// loop, never inside the ending run's frame.
class DocumentPushGate {
public:
    class Hold {
    public:
        explicit Hold(DocumentPushGate& gate) : gate_(&gate) {}
        Hold(Hold&& other) noexcept : gate_(other.gate_) { other.gate_ = nullptr; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold& operator=(Hold&&) = delete;
        ~Hold() {
            if (gate_ != nullptr) {
                gate_->release();
            }
        }

    private:
        DocumentPushGate* gate_;
    };

    struct Entry {
        DocumentPushGate& gate;
        bool await_ready() noexcept;
        void await_suspend(std::coroutine_handle<> waiting);
        Hold await_resume() noexcept { return Hold(gate); }
    };

    // co_await it for a Hold; the gate opens for the next run when the Hold goes.
    Entry enter() { return Entry{*this}; }
    bool busy() const { return busy_; }

private:
    void release();

    bool busy_ = false;
    std::deque<std::coroutine_handle<>> waiting_;
};

}  // namespace nelvo
