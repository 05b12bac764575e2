#pragma once

#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nelvo {

class ProviderContainer;

// What a screen offers the shortcut runtime while it is shown.
struct ShortcutScopeConfig {
    std::string registrationId;  // "page.pos", "shell.topbar"
    std::string scopeId;         // "global", "page:pos", "sheet:document-editor"
    int priority = 0;            // the top bar 10, pages 100, sheets 300
    ShortcutHandlers handlers;
    std::vector<std::string> featuredActionIds;
};

// Keeps a screen's registration with the shortcut runtime for exactly as long as the screen (its
// Qt parent) lives. Give it the widget as parent:
//   new ShortcutScope(container, {"page.pos", "page:pos", 100, {{"pos.checkout", [this] { checkout(); }}}},
//   this);
class ShortcutScope final : public QObject {
    Q_OBJECT

public:
    ShortcutScope(ProviderContainer* container, ShortcutScopeConfig config, QObject* parent);
    ~ShortcutScope() override;

    // Replaces the registration; a changed registration id drops the old one.
    void update(ShortcutScopeConfig config);
    const ShortcutScopeConfig& config() const { return config_; }

private:
    void registerNow();

    std::weak_ptr<ShortcutsRuntimeController> controller_;
    ShortcutScopeConfig config_;
    std::uint64_t token_ = 0;
};

}  // namespace nelvo
