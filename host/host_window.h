#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace nelvo::host {

// The main window: a plain top-level window whose whole client area is the module's content.
// It is created hidden and shown once the event loop has produced its first frame, so the user
// never sees an empty frame. Positions and sizes are logical pixels; Qt applies the monitor's scale.
class HostWindow final : public QWidget {
    Q_OBJECT

public:
    explicit HostWindow(QWidget* parent = nullptr);
    ~HostWindow() override;

    bool createScaledWindow(const QString& title, QPoint origin, QSize size);
    void setQuitWhenClosed(bool quit);
    void attachChildView(QWidget* content);
    QWidget* childView() const { return content_; }
    // Shows the window in the normal state after the next turn of the event loop.
    void showAfterFirstFrame();
    bool wasShown() const { return shown_; }

    static int liveWindowCount();

protected:
    bool event(QEvent* event) override;
#ifdef _WIN32
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

private:
    QVBoxLayout* layout_ = nullptr;
    QPointer<QWidget> content_;
    bool shown_ = false;
};

}  // namespace nelvo::host
