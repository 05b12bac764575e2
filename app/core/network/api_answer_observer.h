#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace nelvo {

class HttpClient;

// What the application hears about the service's answers to the REST client over `http`:
// - `answered`, after every call: whether the service answered it at all (any status counts; a
//   refused connection or a time-out is no answer; a cancelled call tells nothing);
// - `sessionRefused`, with the token of a call the service answered 401 (a call without a token is
//   a sign-in attempt and tells nobody); queued on the event loop, after the call has failed.
struct ApiAnswerObserver {
    std::function<void(bool answered)> answered{};
    std::function<void(const QString& token)> sessionRefused{};
};

// One observer per HTTP client; a later one replaces it. Nothing is kept once the client is gone.
void observeApiAnswers(const std::shared_ptr<HttpClient>& http, ApiAnswerObserver observer);
// The observer of `http`, or none. UI thread only, like the calls themselves.
std::shared_ptr<const ApiAnswerObserver> apiAnswerObserverFor(const HttpClient* http);

}  // namespace nelvo
