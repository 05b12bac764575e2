#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace nelvo {

// The window-size preview: one chip per device preset, "Reset to desktop" and the previewing line
// while a preset is active. It shows the active preset and reports the user's choice (none for the
// reset); applying it to the window is the page's business.
class ViewportPreviewSection final : public QWidget {
    Q_OBJECT

public:
    explicit ViewportPreviewSection(QWidget* parent = nullptr);

    void setActive(const std::optional<std::string>& preset);
    void setOnChosen(std::function<void(std::optional<std::string>)> onChosen) {
        onChosen_ = std::move(onChosen);
    }

    QPushButton* chip(const std::string& preset) const;
    QPushButton* resetButton() const { return reset_; }
    QLabel* previewingLabel() const { return previewing_; }

private:
    QString presetLabel(const std::string& preset) const;

    std::vector<std::pair<std::string, QPushButton*>> chips_;
    QPushButton* reset_;
    QLabel* previewing_;
    std::function<void(std::optional<std::string>)> onChosen_;
};

}  // namespace nelvo
