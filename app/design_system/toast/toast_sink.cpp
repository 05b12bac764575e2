/*
 * Holds the shared sink in a function-local static; installed() lends a raw pointer that callers
 * must not keep across install().
 */
#include "design_system/toast/toast_sink.h"

namespace nelvo {

namespace {

std::shared_ptr<ToastSink>& slot() {
    static std::shared_ptr<ToastSink> sink;
    return sink;
}

}  // namespace

void ToastSink::install(std::shared_ptr<ToastSink> sink) {
    slot() = std::move(sink);
}

ToastSink* ToastSink::installed() {
    return slot().get();
}

}  // namespace nelvo
