#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QTcpServer;
class QThreadPool;
class QTcpSocket;
class QWebSocketServer;

namespace nelvo::test {

// One request as the fake service saw it. `path` is relative to "/api/v1" ("/auth/login").
struct FakeRequest {
    QByteArray method;
    QString path;
    // The path as sent, still percent-encoded: routes match it segment by segment, so an encoded
    // "/" inside a value stays inside its segment.
    QString encodedPath;
    QString rawTarget;
    QUrlQuery query;
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
    QHash<QString, QString> params;  // from ":name" segments of the matched route

    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
    bool hasHeader(const QByteArray& name) const { return headers.contains(name.toLower()); }
    // The body as JSON; a body that is not JSON reads as null.
    Json json() const;
};

struct FakeResponse {
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0;
    // Close the connection without answering. Qt's network stack resends a request once on its own
    // when a fresh connection closes before any answer byte (for every method, POST included).
    bool drop = false;
    // Close the connection in the middle of the status line: the client sees a failure and has
    // read bytes, so nothing below the caller resends.
    bool cutOff = false;
    // A JSON body not yet written out: the service writes it on a helper thread, so a long answer
    // (a page of products) does not hold the others back. render() writes it here.
    std::shared_ptr<const Json> pendingJson;

    static FakeResponse json(int status, const Json& body);
    // The same answer, its body written out by the service apart from its own thread.
    static FakeResponse jsonApart(int status, Json body);
    static FakeResponse ok(const Json& body) { return json(200, body); }
    static FakeResponse raw(int status, QByteArray body, QByteArray contentType);
    static FakeResponse dropped();
    static FakeResponse cutOffMidAnswer();
    FakeResponse& withHeader(QByteArray name, QByteArray value);
    FakeResponse& after(int milliseconds);
    // Writes out a pending JSON body.
    void render();
};

class FakeService;
using FakeHandler = std::function<FakeResponse(const FakeRequest&, FakeService&)>;

// A fake of the remote service on a loopback port: routes answer from in-memory state, tests
// script one-off answers (status, body, delay, dropped connection) and read the request log.
// Feature route files install themselves through FakeRouteModule and are present in every instance.
class FakeService : public QObject {
    Q_OBJECT

public:
    explicit FakeService(QObject* parent = nullptr);
    ~FakeService() override;

    // Listens on 127.0.0.1 (port 0 picks a free one). Returns false when it cannot listen.
    bool start(quint16 port = 0);
    // Stops listening and drops every open connection, as a service that went down; start() with
    // the old port brings it back.
    void stop();
    quint16 port() const;
    // "http://127.0.0.1:<port>/api/v1/"
    QString baseUrl() const;

    // `pattern` is relative to "/api/v1": "/auth/login", "/devices/:id". A later route for the same
    // method and pattern replaces the earlier one.
    void route(const QByteArray& method, const QString& pattern, FakeHandler handler);
    // Queues one answer for the next request that matches; queued answers win over routes and are
    // used in the order they were queued.
    void script(const QByteArray& method, const QString& pattern, FakeResponse response);
    void clearScripts();

    // Answers one request as it would over the network: logged, scripted answers first, then the
    // route. A route that throws on a malformed body answers 422 instead of ending the process.
    FakeResponse answer(FakeRequest request);

    // Counts the requests that may have changed the state (every one but GET) and the replaced
    // states: what a route keeps derived from the state (an index of a list) is good while this
    // and the list's size are unchanged.
    std::uint64_t generation() const { return generation_; }
    // A value derived from the state that routes keep between requests, made on first use.
    template <class T>
    T& derived(const std::string& name) {
        std::shared_ptr<void>& slot = derived_[name];
        if (!slot) {
            slot = std::make_shared<T>();
        }
        return *static_cast<T*>(slot.get());
    }

    const std::vector<FakeRequest>& requests() const { return requests_; }
    std::vector<FakeRequest> requestsTo(const QByteArray& method, const QString& path) const;
    void clearRequests() { requests_.clear(); }

    // The state of the tenant being served, which route modules share (catalogue, sales, stock...).
    // While a route answers, it is the state of the request's tenant (its "X-Tenant-Code", else the
    // tenant of its bearer token); outside a request, the first tenant's. A tenant that signed up
    // has a state of its own; the seeded tenants and unknown codes share the first one. Its
    // top-level members exist from the start (see kFakeStateMembers in fake_service.cpp): a member
    // added later would move the others and leave a route's references into them dangling.
    Json& state() { return *current_; }
    // The sign-in records of every tenant (tenants by code, users, sessions, devices...), kept as
    // the first tenant's accounts().
    Json& accounts() { return state_["auth"]; }
    // The state a tenant's requests are answered from (made when first asked).
    Json& tenantState(const std::string& tenantCode);
    // Runs `work` with state() the tenant's, as a request of that tenant sees it.
    void asTenant(const std::string& tenantCode, const std::function<void()>& work);
    // Replaces the whole state (a shop read back from its file); the top-level members are made again.
    // The states of tenants with their own are under "tenant_states" (code -> state).
    void replaceState(Json state);
    // The whole state as JSON text, as replaceState() takes it back.
    std::string stateText() const;

    // The realtime channel: a websocket server on its own loopback port, started on demand.
    QWebSocketServer* realtimeServer();

Q_SIGNALS:
    // `query` is the request's query text as sent: a page asked twice shows twice.
    void requestReceived(const QString& method, const QString& path, const QString& query);
    // After a request other than GET was answered: the state may have changed.
    void stateMayHaveChanged();

private:
    struct Route {
        QByteArray method;
        QString pattern;
        FakeHandler handler;
    };
    struct Connection;

    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);
    // answer() without writing out a pending body.
    FakeResponse respond(FakeRequest request);
    void handle(QTcpSocket* socket, FakeRequest request);
    void deliver(QTcpSocket* socket, const FakeResponse& response);
    FakeResponse handled(const Route& route, const FakeRequest& request);
    void send(QTcpSocket* socket, const FakeResponse& response);
    static void ensureStateMembers(Json& state);
    Json& stateOf(const FakeRequest& request);
    static bool matches(const QString& pattern, const QString& path, QHash<QString, QString>* params);

    QTcpServer* server_ = nullptr;
    QWebSocketServer* realtime_ = nullptr;
    std::vector<Route> routes_;
    std::vector<std::pair<Route, std::deque<FakeResponse>>> scripts_;
    std::vector<FakeRequest> requests_;
    std::map<QTcpSocket*, QByteArray> buffers_;
    Json state_ = Json::object();
    // Tenants that signed up, by code: a node of the map stays where it is when another is added.
    std::map<std::string, Json> tenantStates_;
    Json* current_ = &state_;
    std::uint64_t generation_ = 0;
    std::map<std::string, std::shared_ptr<void>> derived_;
    std::unique_ptr<QThreadPool> writers_;
};

// Installs a feature's routes into every FakeService. Define one static instance per route file:
//   static const FakeRouteModule authRoutes{"auth", [](FakeService& s) { s.route(...); }};
class FakeRouteModule {
public:
    FakeRouteModule(const char* name, std::function<void(FakeService&)> install);
    static void installAll(FakeService& service);
};

}  // namespace nelvo::test
