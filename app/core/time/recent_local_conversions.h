#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>

namespace nelvo {

// The last few conversions between local times and instants made on one thread. Each conversion
// asks the C library, which checks the zone file again and takes a process-wide lock every time:
// reading a catalogue whose 100,000 records each carry a local date made the decoding threads
// queue behind one another. An answer is reused only under the same zone setting ("TZ") and for at
// most a second, so a change of the device's zone still shows within that second.
template <class Key, class Value, std::size_t Size = 16>
class RecentLocalConversions {
public:
    template <class Convert>
    Value get(const Key& key, Convert&& convert) {
        forgetWhenStale();
        for (const std::optional<Entry>& entry : entries_) {
            if (entry && entry->key == key) {
                return entry->value;
            }
        }
        Value value = convert();
        entries_[next_] = Entry{key, value};
        next_ = (next_ + 1) % Size;
        return value;
    }

private:
    struct Entry {
        Key key;
        Value value;
    };

    void forgetWhenStale() {
        const auto now = std::chrono::steady_clock::now();
        const char* zone = std::getenv("TZ");
        const bool sameZone = zone == nullptr ? !zoneSet_ : zoneSet_ && zone_ == zone;
        if (sameZone && now - since_ < std::chrono::seconds(1)) {
            return;
        }
        entries_ = {};
        next_ = 0;
        since_ = now;
        zoneSet_ = zone != nullptr;
        zone_ = zoneSet_ ? zone : "";
    }

    std::array<std::optional<Entry>, Size> entries_{};
    std::size_t next_ = 0;
    std::chrono::steady_clock::time_point since_{};
    bool zoneSet_ = false;
    std::string zone_;
};

}  // namespace nelvo
