/*
 * Backs the desktop service objects with Qt and the platform modules. The camera, connectivity,
 * secure storage and printing services obtain their backend once, in the constructor, and hand out
 * that same shared pointer; the others keep no state and forward each call. File drops go through
 * an event filter tied to the target widget, and both screen queries choose their screen through
 * one helper.
 */
#include "platform/services/desktop_platform_services.h"

#include "platform/camera/camera_platform.h"
#include "platform/connectivity/connectivity_source.h"
#include "platform/printing/pdf_print_dialog.h"
#include "platform/secure_storage/secure_key_value_store.h"
#include "platform/system_sound/system_click.h"

#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QWidget>

namespace nelvo {

namespace {

// Accepts drags of local files onto its widget and hands over their paths.
class FileDropFilter final : public QObject {
public:
    // As a child of the target the filter is deleted together with it, so nobody has to hold or
    // free it.
    FileDropFilter(QWidget* target, std::function<void(QStringList)> dropped)
        : QObject(target), dropped_(std::move(dropped)) {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent()) {
            return false;
        }
        if (event->type() == QEvent::DragEnter) {
            auto* enter = static_cast<QDragEnterEvent*>(event);
            // Qt delivers the later drop only if the drag was accepted on entry. A drag without
            // local files falls through to the widget's own handling.
            if (!localPaths(enter->mimeData()).isEmpty()) {
                enter->acceptProposedAction();
                return true;
            }
        } else if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList paths = localPaths(drop->mimeData());
            if (!paths.isEmpty()) {
                drop->acceptProposedAction();
                dropped_(paths);
                return true;
            }
        }
        return false;
    }

private:
    // Keeps only the local part of a mixed drag: a file URL for /tmp/a.csv plus a web address
    // gives just /tmp/a.csv. An empty list means there is nothing to take, null data included.
    static QStringList localPaths(const QMimeData* data) {
        QStringList paths;
        if (data == nullptr || !data->hasUrls()) {
            return paths;
        }
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                paths << url.toLocalFile();
            }
        }
        return paths;
    }

    std::function<void(QStringList)> dropped_;
};

// The primary screen is itself null when no screen is connected, so callers must still check the
// result.
QScreen* screenOf(const QWidget* widget) {
    if (widget != nullptr && widget->screen() != nullptr) {
        return widget->screen();
    }
    return QGuiApplication::primaryScreen();
}

}  // namespace

bool AudioClickService::playClick() const {
    return playSystemClick();
}

CameraService::CameraService() : cameras_(makeQtCameraPlatform()) {}

ConnectivityService::ConnectivityService() : source_(std::make_shared<NetworkInformationSource>()) {}

// Qt runs the filter installed last first, and a filter consumes the file drops it handles, so a
// second call for the same target takes over from the first.
void FileDropService::acceptFileDrops(QWidget* target, std::function<void(QStringList)> dropped) const {
    if (target != nullptr && dropped) {
        new FileDropFilter(target, std::move(dropped));
    }
}

SecureStorageService::SecureStorageService() : store_(SecureKeyValueStore::shared()) {}

PdfPrintingService::PdfPrintingService() : dialog_(std::make_shared<QtPdfPrintDialog>()) {}

QRect ScreenInfoService::availableGeometry(const QWidget* widget) const {
    QScreen* screen = screenOf(widget);
    return screen ? screen->availableGeometry() : QRect();
}

double ScreenInfoService::devicePixelRatio(const QWidget* widget) const {
    QScreen* screen = screenOf(widget);
    return screen ? screen->devicePixelRatio() : 1.0;
}

bool UrlLauncherService::open(const QUrl& url) const {
    return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace nelvo
