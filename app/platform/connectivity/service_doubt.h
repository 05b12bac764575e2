#pragma once

#include <atomic>
#include <memory>

namespace nelvo {

// Whether the service is in doubt: the last call that went out for it got no answer at all
// (refused, timed out), while the network itself may look fine. Any answer, of a call or of the
// reachability probe, clears it. One per application, shared by the REST client that reports and
// the connectivity stream that reads it.
class ServiceDoubt {
public:
    void answered() { doubtful_ = false; }
    void unanswered() { doubtful_ = true; }
    bool doubtful() const { return doubtful_; }

private:
    std::atomic<bool> doubtful_{false};
};

}  // namespace nelvo
