#pragma once

#include <QByteArray>
#include <QIODevice>

namespace nelvo {

// The body of a write, readable once. Qt's HTTP layer sends a request again by itself when a
// connection closes before any byte of the answer, for every method; it must rewind the body to
// do that, and this device refuses, so the write fails (ContentReSendError) instead of reaching
// the service twice. See docs/http.md.
class OneShotBody final : public QIODevice {
public:
    explicit OneShotBody(QByteArray data, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool reset() override { return false; }
    bool atEnd() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QByteArray data_;
    qint64 position_ = 0;
};

}  // namespace nelvo
