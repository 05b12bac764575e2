#pragma once

#include "core/errors/error_texts.h"

#include <QString>

#include <exception>
#include <functional>
#include <string_view>

namespace nelvo {

// The central handling of an error a screen could not deal with itself: logs it on the logger
// "NelvoExceptionHandler", then shows it as an error notification. An expired session (401) also
// leads to "/login"; a 409 or another 4xx shows the service's own message when there is one; a 422
// shows the first field error.
class NelvoExceptionHandler {
public:
    using ShowError = std::function<void(const QString& message)>;
    using Navigate = std::function<void(const QString& location)>;
    using Texts = std::function<ErrorTexts()>;

    // `texts` empty: the application's language.
    NelvoExceptionHandler(ShowError showError, Navigate navigate, Texts texts = {});

    void handle(const std::exception_ptr& error, std::string_view stackTrace = {}) const;

    // The text `handle` shows for an error.
    QString messageFor(const std::exception_ptr& error) const;

private:
    ShowError showError_;
    Navigate navigate_;
    Texts texts_;
};

}  // namespace nelvo
