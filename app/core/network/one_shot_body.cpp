/*
 * Hands out a byte array from front to back; position_ only grows, and the base class may still
 * hold bytes it has read ahead, so both count as available.
 */
#include "core/network/one_shot_body.h"

#include <algorithm>
#include <cstring>

namespace nelvo {

OneShotBody::OneShotBody(QByteArray data, QObject* parent) : QIODevice(parent), data_(std::move(data)) {
    open(QIODevice::ReadOnly);
}

qint64 OneShotBody::bytesAvailable() const {
    return (data_.size() - position_) + QIODevice::bytesAvailable();
}

bool OneShotBody::atEnd() const {
    return position_ >= data_.size() && QIODevice::bytesAvailable() == 0;
}

// Ten bytes read four at a time come as 4, 4 and 2, then -1 for the end.
qint64 OneShotBody::readData(char* data, qint64 maxSize) {
    const qint64 remaining = data_.size() - position_;
    if (remaining <= 0) {
        return -1;
    }
    const qint64 count = std::min(maxSize, remaining);
    std::memcpy(data, data_.constData() + position_, static_cast<size_t>(count));
    position_ += count;
    return count;
}

qint64 OneShotBody::writeData(const char* /*data*/, qint64 /*maxSize*/) {
    return -1;
}

}  // namespace nelvo
