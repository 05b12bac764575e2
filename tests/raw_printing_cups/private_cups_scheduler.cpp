/*
 * Builds a complete CUPS installation in a temporary folder, runs cupsd on it and lets tests add
 * queues and read back their jobs. start writes the configuration and the back end, points
 * CUPS_SERVER at the private socket, launches the daemon and polls until it answers. addRawQueue
 * ties a queue to a capture file through its device URI, and waitForCapture polls for that same
 * file. The destructor stops the daemon before the members, and with them the folder, go away.
 */
#include "private_cups_scheduler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

namespace nelvo::test {

namespace {

bool writeFile(const QString& path, const QByteArray& content, QFile::Permissions permissions) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) {
        return false;
    }
    // Closing writes out what is still buffered before the permissions change.
    file.close();
    return QFile::setPermissions(path, permissions);
}

constexpr QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                           QFile::ExeOther;
constexpr QFile::Permissions kReadable =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

// The back end writes to a side file first, so a reader never sees half a job.
constexpr const char* kCaptureBackend = R"(#!/bin/sh
[ $# -eq 0 ] && { echo 'direct capturefile "Unknown" "Capture"'; exit 0; }
out="${DEVICE_URI#capturefile:}"
if [ $# -ge 6 ]; then cat "$6" >"$out.part"; else cat >"$out.part"; fi
mv "$out.part" "$out"
)";

// Returns the program's exit code, or -1 when it could not be started, crashed or ran longer than
// 10 seconds. Error output is merged into `output`, so a caller can show the tool's own complaint.
int run(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        // Waits for the killed process to end, so that no running child is left when the QProcess
        // is destroyed.
        process.waitForFinished();
        return -1;
    }
    if (output) {
        *output = QString::fromLocal8Bit(process.readAll());
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace

std::unique_ptr<PrivateCupsScheduler> PrivateCupsScheduler::start(QString& whyNot) {
    // The folders are named because the sbin directories are often not on an ordinary user's PATH.
    const QString cupsd =
        QStandardPaths::findExecutable(QStringLiteral("cupsd"), {"/usr/sbin", "/usr/local/sbin"});
    if (cupsd.isEmpty() || !QFile::exists(QStringLiteral("/usr/lib/cups/daemon"))) {
        whyNot = QStringLiteral("cupsd is not installed");
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used. From here on an early return
    // destroys the object, whose destructor stops a daemon that is already running.
    std::unique_ptr<PrivateCupsScheduler> s(new PrivateCupsScheduler);
    if (!s->root_.isValid()) {
        whyNot = QStringLiteral("no temporary folder for the scheduler");
        return nullptr;
    }
    // As root, cupsd runs the back end as the "lp" user, which must reach the capture folder.
    QFile::setPermissions(s->root_.path(), kExecutable);
    for (const char* dir : {"etc", "spool/tmp", "run", "cache", "log", "out", "lib/backend"}) {
        QDir().mkpath(s->path(dir));
    }
    // Qt keeps permissions as one hex digit each for owner, user, group and other. 7 is read,
    // write and execute, so the back end can create files here under whichever user it runs.
    QFile::setPermissions(s->path("out"), QFile::Permissions(0x7777));
    // ServerBin points at the private lib folder, so cupsd's own helper programs must be reachable
    // from there beside the capture back end.
    QFile::link(QStringLiteral("/usr/lib/cups/daemon"), s->path("lib/daemon"));
    for (const char* mime : {"raw.types", "raw.convs"}) {
        QFile::copy(QStringLiteral("/etc/cups/") + mime, s->path(QStringLiteral("etc/") + mime));
    }

    const QString root = s->root_.path();
    const QByteArray files =
        QStringLiteral(
            "ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nStateDir %1/run\n"
            "CacheDir %1/cache\nServerBin %1/lib\nDataDir /usr/share/cups\n"
            "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\nPageLog %1/log/page_log\n")
            .arg(root)
            .toUtf8();
    // Anyone who reaches the private socket may manage it: the tests add queues without being an
    // administrator of the machine.
    const QByteArray daemon =
        QStringLiteral(
            "LogLevel warn\nListen %1/cups.sock\nBrowsing No\nWebInterface No\n"
            "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
            .arg(root)
            .toUtf8();
    if (!writeFile(s->path("etc/cups-files.conf"), files, kReadable) ||
        !writeFile(s->path("etc/cupsd.conf"), daemon, kReadable) ||
        !writeFile(s->path("lib/backend/capturefile"), kCaptureBackend, kExecutable)) {
        whyNot = QStringLiteral("the scheduler's files could not be written");
        return nullptr;
    }

    // Set before lpstat runs below: the command-line tools inherit it and so ask this scheduler
    // and not the system's.
    qputenv("CUPS_SERVER", (root + "/cups.sock").toUtf8());
    s->cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground. If it detached, cupsd_ would no longer follow the real
    // daemon, and neither state() nor terminate() would work on it.
    s->cupsd_.start(cupsd, {"-f", "-c", s->path("etc/cupsd.conf"), "-s", s->path("etc/cups-files.conf")});
    if (!s->cupsd_.waitForStarted(5000)) {
        whyNot = QStringLiteral("cupsd did not start: ") + s->cupsd_.errorString();
        return nullptr;
    }
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000) {
        QString status;
        // A started process may not be listening yet, so readiness is what lpstat reports. Both
        // the exit code and the text must agree.
        if (run(QStringLiteral("lpstat"), {"-r"}, &status) == 0 &&
            status.contains(QStringLiteral("is running"))) {
            return s;
        }
        // A daemon that has quit, for instance over its configuration, is reported at once instead
        // of after the full 20 seconds.
        if (s->cupsd_.state() == QProcess::NotRunning) {
            whyNot = QStringLiteral("cupsd exited: ") + QString::fromLocal8Bit(s->cupsd_.readAll()) +
                     s->errorLogTail();
            return nullptr;
        }
        QThread::msleep(100);
    }
    whyNot = QStringLiteral("cupsd did not answer within 20 s") + s->errorLogTail();
    return nullptr;
}

PrivateCupsScheduler::~PrivateCupsScheduler() {
    if (cupsd_.state() != QProcess::NotRunning) {
        // Asks politely first and kills after 5 seconds. This has to finish before root_ is
        // removed, as the daemon works inside that folder.
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(5000)) {
            cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
    }
    qunsetenv("CUPS_SERVER");
}

bool PrivateCupsScheduler::addRawQueue(const QString& queue, QString& whyNot) {
    QString output;
    // The URI scheme selects the back end of the same name, and the rest is the file it writes. -E
    // after -p enables the queue and lets it accept jobs, and no driver is named, which keeps the
    // queue raw.
    if (run(QStringLiteral("lpadmin"), {"-p", queue, "-E", "-v", "capturefile:" + capturePath(queue)},
            &output) != 0) {
        whyNot = QStringLiteral("lpadmin failed: ") + output + errorLogTail();
        return false;
    }
    return true;
}

QString PrivateCupsScheduler::capturePath(const QString& queue) const {
    return path("out/" + queue + ".bin");
}

std::optional<QByteArray> PrivateCupsScheduler::waitForCapture(const QString& queue, int timeoutMs) const {
    QElapsedTimer waited;
    waited.start();
    // Looks at least once, even with a timeout of 0. The back end renames the finished file into
    // place, so a file that opens is whole. It is not removed after reading, so a second wait on
    // the same queue returns at once.
    do {
        QFile file(capturePath(queue));
        if (file.open(QIODevice::ReadOnly)) {
            return file.readAll();
        }
        QThread::msleep(50);
    } while (waited.elapsed() < timeoutMs);
    return std::nullopt;
}

QString PrivateCupsScheduler::errorLogTail() const {
    QFile log(path("log/error_log"));
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The last 2000 bytes are enough for the final messages and keep a test's failure text short.
    return QStringLiteral("\nerror_log: ") + QString::fromLocal8Bit(log.readAll().right(2000));
}

}  // namespace nelvo::test
