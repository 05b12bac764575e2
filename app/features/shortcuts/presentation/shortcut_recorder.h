#pragma once

#include "features/shortcuts/domain/shortcut_binding.h"

#include <QFrame>

#include <functional>
#include <memory>

namespace nelvo {

class ShortcutsRuntimeController;

// The box that captures a key combination. While it is on screen shortcut handling is suspended,
// so Escape, Ctrl+K and the like are recorded rather than carried out; every key press is taken,
// Tab included. A modifier alone records nothing.
class ShortcutRecorder final : public QFrame {
    Q_OBJECT

public:
    ShortcutRecorder(std::shared_ptr<ShortcutsRuntimeController> runtime, const QString& prompt,
                     std::function<void(ShortcutBinding)> onRecorded, QWidget* parent = nullptr);
    ~ShortcutRecorder() override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(ShortcutBinding)> onRecorded_;
};

}  // namespace nelvo
