#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

namespace nelvo {

class ShortcutsRuntimeController;

// The one place where key presses of the whole application reach the shortcut runtime: an event
// filter on the application object. Escape is left to an open dialog or popup, so it closes that
// instead of running a shortcut.
class ShortcutKeyEventFilter final : public QObject {
    Q_OBJECT

public:
    explicit ShortcutKeyEventFilter(std::shared_ptr<ShortcutsRuntimeController> controller,
                                    QObject* parent = nullptr);

    // Installs on the application; the filter goes with `owner`.
    static ShortcutKeyEventFilter* install(std::shared_ptr<ShortcutsRuntimeController> controller,
                                           QObject* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::weak_ptr<ShortcutsRuntimeController> controller_;
    // A press travels from the window to the focused widget and on to its parents as one event
    // object; it is judged once, where it first arrives.
    const QEvent* lastEvent_ = nullptr;
    QPointer<QObject> lastReceiver_;
};

}  // namespace nelvo
