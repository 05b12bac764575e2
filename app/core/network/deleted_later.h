#pragma once

#include <QObject>

#include <memory>

namespace nelvo {

// Owns a QObject that is freed from the event loop: its owner may let go of it inside one of the
// object's own signals (or a signal of a child), and deleting it there would pull the sender away
// mid-emission.
struct DeleteLater {
    void operator()(QObject* object) const {
        if (object != nullptr) {
            object->deleteLater();
        }
    }
};

template <class T>
using DeletedLater = std::unique_ptr<T, DeleteLater>;

}  // namespace nelvo
