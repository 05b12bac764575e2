#include "services/network_logo_loader.h"

#include "core/network/deleted_later.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <list>
#include <memory>

namespace nelvo {

QCoro::Task<std::optional<QImage>> loadNetworkLogo(QString url, NetworkLogoLimits limits) {
    const QUrl target(url.trimmed(), QUrl::StrictMode);
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        target.host().isEmpty()) {
        co_return std::nullopt;
    }
    // A manager of its own: no REST headers, cookies or cached credentials travel with the fetch.
    // It, its reply and the deadline go from the event loop: the fetch can end inside a signal of
    // the reply or of the deadline timer, and deleting either there would pull the sender away
    // mid-emission.
    const DeletedLater<QNetworkAccessManager> manager(new QNetworkAccessManager);
    manager->setCookieJar(nullptr);
    QNetworkRequest request(target);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(static_cast<int>(limits.timeout.count()));
    const DeletedLater<QNetworkReply> reply(manager->get(request));
    QNetworkReply* raw = reply.get();
    auto* deadline = new QTimer(raw);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, raw, &QNetworkReply::abort);
    deadline->start(limits.timeout);
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw,
                     [raw, limits](qint64 received, qint64 total) {
                         if (received > limits.maxBytes || total > limits.maxBytes) {
                             raw->abort();
                         }
                     });
    co_await raw;
    deadline->stop();
    if (raw->error() != QNetworkReply::NoError ||
        raw->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        co_return std::nullopt;
    }
    const QByteArray bytes = raw->readAll();
    if (bytes.size() > limits.maxBytes) {
        co_return std::nullopt;
    }
    QImage picture = QImage::fromData(bytes);
    if (picture.isNull()) {
        co_return std::nullopt;
    }
    co_return picture;
}

namespace {

struct LogoCache {
    NetworkImageLoader loader;
    std::size_t capacity = 8;
    // Most recently used first.
    std::list<std::pair<QString, QImage>> entries;
};

QCoro::Task<std::optional<QImage>> cachedLogo(std::shared_ptr<LogoCache> cache, QString url) {
    const QString key = url.trimmed();
    for (auto it = cache->entries.begin(); it != cache->entries.end(); ++it) {
        if (it->first == key) {
            cache->entries.splice(cache->entries.begin(), cache->entries, it);
            // A copy made here: handed the kept picture itself, QCoro's task would move it out of
            // the cache.
            co_return std::optional<QImage>(cache->entries.front().second);
        }
    }
    QCoro::Task<std::optional<QImage>> fetching = cache->loader(key);
    std::optional<QImage> picture = co_await std::move(fetching);
    if (picture && cache->capacity > 0) {
        cache->entries.emplace_front(key, *picture);
        while (cache->entries.size() > cache->capacity) {
            cache->entries.pop_back();
        }
    }
    co_return picture;
}

}  // namespace

NetworkImageLoader cachedNetworkLogoLoader(NetworkImageLoader loader, std::size_t capacity) {
    auto cache = std::make_shared<LogoCache>();
    cache->loader = std::move(loader);
    cache->capacity = capacity;
    return [cache](QString url) { return cachedLogo(cache, std::move(url)); };
}

}  // namespace nelvo
