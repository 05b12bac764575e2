#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace nelvo::test {

// A CUPS scheduler of its own under a temporary folder, listening on a local socket, with a
// "capturefile" back end that writes each job to a file: the system's configuration and printers are
// never touched. CUPS_SERVER points libcups and the command-line tools at it while it runs.
class PrivateCupsScheduler {
public:
    // Starts the scheduler and waits until it answers; `whyNot` says what failed when it gives null.
    static std::unique_ptr<PrivateCupsScheduler> start(QString& whyNot);
    ~PrivateCupsScheduler();

    // A raw queue (no driver) whose jobs land in `capturePath(queue)`.
    bool addRawQueue(const QString& queue, QString& whyNot);
    QString capturePath(const QString& queue) const;
    // The captured job once it has arrived whole, or nothing after `timeoutMs`.
    std::optional<QByteArray> waitForCapture(const QString& queue, int timeoutMs = 5000) const;

private:
    PrivateCupsScheduler() = default;
    QString path(const QString& relative) const { return root_.filePath(relative); }
    QString errorLogTail() const;

    QTemporaryDir root_{QStringLiteral("/tmp/nelvo-cups-XXXXXX")};
    QProcess cupsd_;
};

}  // namespace nelvo::test
