/*
 * Runs an HTTP service on the loopback address for tests, with JSON state in memory. Bytes gather
 * per socket in onReadyRead until a request is whole, handle passes it to respond, and the answer
 * comes from a scripted response or else from the best matching route. Long JSON answers are
 * written out on the writers_ pool and handed back to this object's thread, where deliver and send
 * touch the socket. While a route runs, current_ points at the state of the request's tenant:
 * state_ for the first one, an entry of tenantStates_ for a tenant with its own records.
 */
#include "fake_service.h"

#include "core/json/json_depth.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QWebSocketServer>

namespace nelvo::test {

namespace {

// 64 MiB, or 67,108,864 bytes. It bounds both a header block that has not ended yet and the body
// length a request declares.
constexpr qsizetype kMaxRequestBytes = 64 * 1024 * 1024;

// A status without an entry still makes a valid status line, for example "HTTP/1.1 418 Status".
QByteArray reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 409:
            return "Conflict";
        case 422:
            return "Unprocessable Entity";
        case 423:
            return "Locked";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

// Every top-level member a route module keeps its state under. They are made up front because the
// state keeps an object's members in one vector: adding a member later copies the others, and a
// route holding a pointer into one (a session, a record) would read freed memory.
constexpr const char* kFakeStateMembers[] = {
    "analytics",
    "analytics_events",
    "auth",
    "barcodes",
    "cash_sessions",
    "catalog",
    "data_transfer",
    "documents",
    "exchange_rate_next_id",
    "exchange_rate_writes",
    "exchange_rates",
    "external_products",
    "fiscalization",
    "global_catalog",
    "marketplace",
    "next_record_id",
    "operations",
    "product_analytics",
    "product_analytics_requests",
    "product_analytics_status",
    "sale_records",
    "shop",
    "staff",
    "sync",
};

// A local static is built on first use, so a FakeRouteModule constructed during static
// initialisation in another source file finds the list ready.
std::vector<std::pair<std::string, std::function<void(FakeService&)>>>& moduleRegistry() {
    static std::vector<std::pair<std::string, std::function<void(FakeService&)>>> modules;
    return modules;
}

}  // namespace

// An empty or malformed body gives a discarded value instead of an exception. A route that then
// calls value() on it throws, and handled turns that into a 422.
Json FakeRequest::json() const {
    return Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
}

FakeResponse FakeResponse::json(int status, const Json& body) {
    FakeResponse r;
    r.status = status;
    // The replace handler swaps invalid UTF-8 for the replacement character; the default one would
    // throw here.
    r.body = QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return r;
}

// Keeps the value and leaves the body empty until render writes it, which lets handle move that
// work to another thread. The value sits behind a shared pointer, so copying the response does not
// copy the JSON.
FakeResponse FakeResponse::jsonApart(int status, Json body) {
    FakeResponse r;
    r.status = status;
    r.pendingJson = std::make_shared<const Json>(std::move(body));
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    return r;
}

// Does nothing when no value is pending, so it can be called on a finished response and more than
// once.
void FakeResponse::render() {
    if (!pendingJson) {
        return;
    }
    const std::shared_ptr<const Json> value = std::move(pendingJson);
    pendingJson.reset();
    // An exception leaving this function on a pool thread would end the process, so a failed write
    // becomes a 500. The JSON content type set earlier still fits the replacement body.
    try {
        body = QByteArray::fromStdString(value->dump(-1, ' ', false, Json::error_handler_t::replace));
    } catch (const std::exception&) {
        status = 500;
        body = R"({"message":"Server error.","error_code":"server_error"})";
    }
}

FakeResponse FakeResponse::raw(int status, QByteArray body, QByteArray contentType) {
    FakeResponse r;
    r.status = status;
    r.body = std::move(body);
    r.headers.append(qMakePair(QByteArray("Content-Type"), std::move(contentType)));
    return r;
}

// Makes send abort the connection without writing a byte.
FakeResponse FakeResponse::dropped() {
    FakeResponse r;
    r.drop = true;
    return r;
}

// Makes send write the start of an answer and then abort. With drop set as well, respond lets the
// route handle the request first.
FakeResponse FakeResponse::cutOffMidAnswer() {
    FakeResponse r;
    r.cutOff = true;
    return r;
}

// Appends without looking for the same name, so giving a header that is already there sends it
// twice.
FakeResponse& FakeResponse::withHeader(QByteArray name, QByteArray value) {
    headers.append(qMakePair(std::move(name), std::move(value)));
    return *this;
}

// The wait starts in deliver, after the body has been written out. Zero or less means no wait.
FakeResponse& FakeResponse::after(int milliseconds) {
    delayMs = milliseconds;
    return *this;
}

// Just records the installer; it runs when a FakeService is constructed, so a module registered
// later has no effect on a service that already exists.
FakeRouteModule::FakeRouteModule(const char* name, std::function<void(FakeService&)> install) {
    moduleRegistry().emplace_back(name, std::move(install));
}

// Modules run in the order they registered, which C++ does not fix between source files. Two
// modules that install the same method and pattern would therefore leave the winner to chance.
void FakeRouteModule::installAll(FakeService& service) {
    for (auto& [name, install] : moduleRegistry()) {
        install(service);
    }
}

FakeService::FakeService(QObject* parent)
    : QObject(parent), server_(new QTcpServer(this)), writers_(std::make_unique<QThreadPool>()) {
    connect(server_, &QTcpServer::newConnection, this, &FakeService::onNewConnection);
    // Installers may already write to the state, as the next step adds just the absent members.
    // That step can move the existing ones, so an installer must not hold on to a pointer into the
    // state.
    FakeRouteModule::installAll(*this);
    ensureStateMembers(state_);
}

// Existing members keep their values and missing ones become null. A state that is not an object
// is replaced by an empty one first.
void FakeService::ensureStateMembers(Json& state) {
    if (!state.is_object()) {
        state = Json::object();
    }
    for (const char* member : kFakeStateMembers) {
        if (!state.contains(member)) {
            state[member] = nullptr;
        }
    }
}

// Falls back to the first tenant's state for an unknown code and for a tenant without own_state,
// so such tenants share their records. A tenant with its own state gets it on first use.
Json& FakeService::tenantState(const std::string& tenantCode) {
    const Json& tenants = accounts()["tenants"];
    const auto tenant = tenants.is_object() ? tenants.find(tenantCode) : tenants.end();
    if (tenant == tenants.end() || !tenant->is_object() || tenant->value("own_state", false) != true) {
        return state_;
    }
    Json& state = tenantStates_[tenantCode];
    ensureStateMembers(state);
    return state;
}

void FakeService::asTenant(const std::string& tenantCode, const std::function<void()>& work) {
    // The previous pointer is kept rather than assuming state_, so a nested call returns to the
    // outer tenant, also when the work throws.
    Json* const before = current_;
    current_ = &tenantState(tenantCode);
    try {
        work();
    } catch (...) {
        current_ = before;
        throw;
    }
    current_ = before;
}

Json& FakeService::stateOf(const FakeRequest& request) {
    // The tenant header decides when it is present, in any letter case: " loja " becomes "LOJA".
    // The session is looked at when the header is missing or blank.
    std::string code = request.header("x-tenant-code").trimmed().toUpper().toStdString();
    const QByteArray authorization = request.header("authorization");
    if (code.empty() && authorization.startsWith("Bearer ")) {
        const Json& sessions = accounts()["sessions"];
        // The token starts after the seven characters of "Bearer ". An unknown token leaves the
        // code empty, which ends in the first tenant's state.
        const auto session =
            sessions.is_object() ? sessions.find(authorization.mid(7).toStdString()) : sessions.end();
        if (session != sessions.end() && session->is_object()) {
            const Json userId = session->value("user_id", Json());
            const Json& users = accounts()["users"];
            for (std::size_t i = 0; users.is_array() && i < users.size(); ++i) {
                const Json& user = users[i];
                if (user.is_object() && user.value("id", Json()) == userId && user.contains("tenant") &&
                    user["tenant"].is_string()) {
                    code = user["tenant"].get<std::string>();
                }
            }
        }
    }
    return code.empty() ? state_ : tenantState(code);
}

// Reads the form that stateText writes. Tenant states absent from the new value are gone
// afterwards, and references taken from tenantState before the call are dead, so it must not run
// inside asTenant for a tenant with its own state.
void FakeService::replaceState(Json state) {
    ++generation_;
    state_ = std::move(state);
    ensureStateMembers(state_);
    tenantStates_.clear();
    if (const auto others = state_.find("tenant_states"); others != state_.end()) {
        if (others->is_object()) {
            for (auto& [code, tenant] : others->items()) {
                tenantStates_[code] = std::move(tenant);
                ensureStateMembers(tenantStates_[code]);
            }
        }
        // The tenants now live in tenantStates_; left here too, the member would appear twice in
        // the next stateText.
        state_.erase(others);
    }
}

// With no other tenants this is the plain text of state_. Otherwise a closing {"a":1} is reopened
// and becomes {"a":1,"tenant_states":{"LOJA":{...}}}, which replaceState takes apart again.
std::string FakeService::stateText() const {
    std::string text = state_.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (tenantStates_.empty()) {
        return text;
    }
    // Written member by member, so the shops are not copied to be written.
    text.pop_back();  // the closing brace of the first tenant's state, never empty
    text += ",\"tenant_states\":{";
    bool first = true;
    for (const auto& [code, tenant] : tenantStates_) {
        // Dumping the code as JSON adds the quotes and escapes what needs it.
        text += (first ? "" : ",") + Json(code).dump() + ":" +
                tenant.dump(-1, ' ', false, Json::error_handler_t::replace);
        first = false;
    }
    text += "}}";
    return text;
}

FakeService::~FakeService() {
    // An answer still being written hands itself back to this object.
    writers_->waitForDone();
}

// Port 0 lets the system choose a free one, which port() then reports. Returns false if listening
// fails, for instance on a port in use.
bool FakeService::start(quint16 port) {
    return server_->listen(QHostAddress::LocalHost, port);
}

void FakeService::stop() {
    server_->close();
    // Closing the server just ends listening; accepted sockets are its children and stay open
    // until aborted here. The loop runs over a copied list, and the disconnected handler deletes
    // later, so the pointers stay valid.
    for (QTcpSocket* socket : server_->findChildren<QTcpSocket*>()) {
        socket->abort();
    }
}

quint16 FakeService::port() const {
    return server_->serverPort();
}

// Ends in a slash so that a relative path such as "products" resolves below /api/v1 instead of
// replacing its last segment.
QString FakeService::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/api/v1/").arg(port());
}

// Installing the same method and pattern again swaps the handler in place, which lets a test
// override a route. Patterns are compared as text, so "/a/:id" and "/a/:key" are two routes.
void FakeService::route(const QByteArray& method, const QString& pattern, FakeHandler handler) {
    for (Route& r : routes_) {
        if (r.method == method && r.pattern == pattern) {
            r.handler = std::move(handler);
            return;
        }
    }
    routes_.push_back({method, pattern, std::move(handler)});
}

// Queues a response that is used once, ahead of the routes. Several for one pattern are served in
// the order given, after which the route answers again.
void FakeService::script(const QByteArray& method, const QString& pattern, FakeResponse response) {
    for (auto& [route, queue] : scripts_) {
        if (route.method == method && route.pattern == pattern) {
            queue.push_back(std::move(response));
            return;
        }
    }
    scripts_.push_back({Route{method, pattern, {}}, std::deque<FakeResponse>{std::move(response)}});
}

void FakeService::clearScripts() {
    scripts_.clear();
}

// The path is the decoded one without /api/v1 and without the query, and is compared exactly, not
// as a pattern.
std::vector<FakeRequest> FakeService::requestsTo(const QByteArray& method, const QString& path) const {
    std::vector<FakeRequest> out;
    for (const FakeRequest& r : requests_) {
        if (r.method == method && r.path == path) {
            out.push_back(r);
        }
    }
    return out;
}

QWebSocketServer* FakeService::realtimeServer() {
    // Created on the first call, on a port of its own chosen by the system; later calls return the
    // same server.
    if (!realtime_) {
        realtime_ =
            new QWebSocketServer(QStringLiteral("fake-realtime"), QWebSocketServer::NonSecureMode, this);
        realtime_->listen(QHostAddress::LocalHost, 0);
    }
    return realtime_;
}

void FakeService::onNewConnection() {
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        buffers_[socket] = {};
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            buffers_.erase(socket);
            socket->deleteLater();
        });
    }
}

// May run many times for one request: while the headers or the body are incomplete it returns,
// keeps the bytes and starts over from the buffer at the next read.
void FakeService::onReadyRead(QTcpSocket* socket) {
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > kMaxRequestBytes) {
            socket->abort();
        }
        return;
    }
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    if (requestLine.size() < 2) {
        socket->abort();
        return;
    }
    FakeRequest request;
    request.method = requestLine[0];
    request.rawTarget = QString::fromUtf8(requestLine[1]);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) {
            // Names are stored in lower case, which is why lookups such as "content-length" are
            // written that way.
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
    }
    bool lengthRead = false;
    // A missing length counts as 0. Text that is not a number, a negative value or one too large
    // for 64 bits gets a 400 without reaching a route.
    const qsizetype length = request.headers.value("content-length", "0").toLongLong(&lengthRead);
    if (!lengthRead || length < 0 || length > kMaxRequestBytes) {
        send(socket, FakeResponse::json(
                         400, Json{{"message", "The request is not valid."}, {"error_code", "bad_request"}}));
        buffers_.erase(socket);
        return;
    }
    // The 4 is the blank line that ends the headers: with headerEnd at 100 and a length of 20, the
    // body starts at 104 and 124 bytes are needed.
    if (buffer.size() < headerEnd + 4 + length) {
        return;  // wait for the rest of the body
    }
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.remove(0, headerEnd + 4 + length);

    // The host is there just to make a complete URL to parse. A target of "/api/v1/products?x=1"
    // gives the path "/products", and a bare "/api/v1" gives "/".
    const QUrl url(QStringLiteral("http://fake") + request.rawTarget);
    QString path = url.path(QUrl::FullyDecoded);
    static const QString prefix = QStringLiteral("/api/v1");
    if (path.startsWith(prefix)) {
        path = path.mid(prefix.size());
    }
    if (path.isEmpty()) {
        path = QStringLiteral("/");
    }
    request.path = path;
    // Routing uses the encoded path, where a "%2F" inside a segment has not yet turned into a
    // separator.
    QString encoded = url.path(QUrl::FullyEncoded);
    if (encoded.startsWith(prefix)) {
        encoded = encoded.mid(prefix.size());
    }
    request.encodedPath = encoded.isEmpty() ? QStringLiteral("/") : encoded;
    request.query = QUrlQuery(url.query(QUrl::FullyEncoded));
    handle(socket, std::move(request));
}

// Splits before decoding, so "/products/a%2Fb" fits "/products/:id" with id "a/b". Empty segments
// are skipped, so a trailing or doubled slash makes no difference.
bool FakeService::matches(const QString& pattern, const QString& path, QHash<QString, QString>* params) {
    const QStringList want = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList got = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (want.size() != got.size()) {
        return false;
    }
    for (QString& segment : got) {
        segment = QUrl::fromPercentEncoding(segment.toUtf8());
    }
    QHash<QString, QString> found;
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (want[i].startsWith(QLatin1Char(':'))) {
            found.insert(want[i].mid(1), got[i]);
        } else if (want[i] != got[i]) {
            return false;
        }
    }
    // Written on a match alone; a failed try leaves the caller's parameters as they were.
    if (params) {
        *params = found;
    }
    return true;
}

// Answers without a socket and writes the body on the calling thread. Delay, drop and cut-off are
// left as marks in the result, since deliver and send are not involved.
FakeResponse FakeService::answer(FakeRequest request) {
    FakeResponse response = respond(std::move(request));
    response.render();
    return response;
}

FakeResponse FakeService::respond(FakeRequest request) {
    // A body nested past what any reader takes is refused before a route copies it: copying and
    // freeing such a value recurse once per level and would end the service on a stack overflow.
    if (jsonNestsDeeperThan(std::string_view(request.body.constData(), std::size_t(request.body.size())),
                            kMaxJsonDepth)) {
        requests_.push_back(std::move(request));
        return FakeResponse::json(
            400, Json{{"message", "The request body is nested too deeply."}, {"error_code", "BAD_REQUEST"}});
    }
    // Raised here and again after the handling, so two readings on either side of any part of a
    // write differ.
    if (request.method != "GET") {
        ++generation_;
    }
    FakeResponse response =
        FakeResponse::json(404, Json{{"message", "Not found."}, {"error_code", "not_found"}});
    bool answered = false;
    bool cutOffAfterHandling = false;
    for (auto& [route, queue] : scripts_) {
        // The first script with a match and a response left wins, in the order the patterns were
        // first scripted.
        if (!queue.empty() && route.method == request.method &&
            matches(route.pattern, request.encodedPath, &request.params)) {
            response = std::move(queue.front());
            queue.pop_front();
            // Dropped and cut off at once: the route handles the request (the service stores what
            // it was sent), then the answer is cut off, as an answer lost after the service took it.
            cutOffAfterHandling = response.drop && response.cutOff;
            answered = !cutOffAfterHandling;
            break;
        }
    }
    if (!answered) {
        // A literal segment wins over a ":name" one ("/catalog/products/external-search" over
        // "/catalog/products/:id"), whichever route file installed its routes first.
        const Route* best = nullptr;
        QHash<QString, QString> bestParams;
        for (const Route& route : routes_) {
            QHash<QString, QString> params;
            // Fewer parameters means more literal segments. On a tie the route installed first
            // stays.
            if (route.method == request.method && matches(route.pattern, request.encodedPath, &params) &&
                (best == nullptr || params.size() < bestParams.size())) {
                best = &route;
                bestParams = std::move(params);
            }
        }
        if (best != nullptr) {
            request.params = std::move(bestParams);
            // Recorded before the handler runs and with its parameters filled in, so a handler
            // that looks at the recorded requests finds its own there.
            requests_.push_back(request);
            response = handled(*best, requests_.back());
            answered = true;
        }
        if (!answered) {
            // Requests that end in the 404 are recorded too.
            requests_.push_back(request);
        }
    } else {
        requests_.push_back(request);
    }
    if (cutOffAfterHandling) {
        // The route's own response has replaced the scripted one by now, so the cut-off has to be
        // marked again for send.
        response.drop = false;
        response.cutOff = true;
    }
    // Sent after the handling, so a listener sees the request recorded and its changes made.
    Q_EMIT requestReceived(QString::fromLatin1(request.method), request.path,
                           request.query.toString(QUrl::FullyDecoded));
    if (request.method != "GET") {
        ++generation_;
        Q_EMIT stateMayHaveChanged();
    }
    return response;
}

// A body of the wrong shape makes the JSON library throw where a route reads a member as a type
// it is not; the service answers that as a refused request, never by ending the process.
FakeResponse FakeService::handled(const Route& route, const FakeRequest& request) {
    // The request's tenant's state while the route answers, the first tenant's again after.
    struct Serving {
        Json*& current;
        Json& home;
        // Runs on every way out, exceptions included, and goes back to the first tenant's state,
        // not to whatever was current before.
        ~Serving() { current = &home; }
    } serving{current_, state_};
    try {
        // Inside the try because finding the tenant reads stored JSON, which can throw as well.
        current_ = &stateOf(request);
        // Json::exception derives from std::exception, so its handler has to come first or a badly
        // shaped body would be answered with 500.
        return route.handler(request, *this);
    } catch (const Json::exception&) {
        return FakeResponse::json(
            422, Json{{"message", "The given data was invalid."}, {"error_code", "VALIDATION_FAILED"}});
    } catch (const std::exception&) {
        return FakeResponse::json(500, Json{{"message", "Server error."}, {"error_code", "server_error"}});
    }
}

// Answers that are already bytes go out at once. The others pass through the pool, so a short
// answer on another connection can overtake a long one asked for earlier.
void FakeService::handle(QTcpSocket* socket, FakeRequest request) {
    FakeResponse response = respond(std::move(request));
    if (!response.pendingJson) {
        deliver(socket, response);
        return;
    }
    // Writing out a long answer is most of its cost; the requests behind it need not wait for it.
    QPointer<QTcpSocket> target(socket);
    // The pool thread works on the response alone. The socket belongs to this object's thread, so
    // the queued call checks there whether it still exists and then delivers.
    writers_->start([this, target, response = std::move(response)]() mutable {
        response.render();
        QMetaObject::invokeMethod(
            this,
            [this, target, response = std::move(response)] {
                if (target) {
                    deliver(target, response);
                }
            },
            Qt::QueuedConnection);
    });
}

void FakeService::deliver(QTcpSocket* socket, const FakeResponse& response) {
    if (response.delayMs > 0) {
        // The socket is the timer's context, so if it is destroyed during the wait the answer is
        // not sent.
        QTimer::singleShot(response.delayMs, socket, [this, socket, response] { send(socket, response); });
    } else {
        send(socket, response);
    }
}

void FakeService::send(QTcpSocket* socket, const FakeResponse& response) {
    if (response.drop) {
        socket->abort();
        return;
    }
    if (response.cutOff) {
        // Promises 1000 bytes and gives one. The flush comes before the abort because abort
        // discards what is still waiting to be written.
        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{");
        socket->flush();
        socket->abort();
        return;
    }
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) {
        out += name + ": " + value + "\r\n";
    }
    // Counted from the body as it is now, so a pending value must have been rendered before this
    // point.
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += response.body;
    socket->write(out);
    // Closes after the waiting bytes are written, so a connection carries one answer; the
    // disconnected handler then frees the buffer and the socket.
    socket->disconnectFromHost();
}

}  // namespace nelvo::test
