#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QProgressBar;
class QScrollArea;

namespace nelvo {

struct PosCategory;

// The sale page's row of category chips ("All" first), scrolled by its arrows; a progress line
// until the categories are read.
class PosCategoryRow final : public QWidget {
public:
    using Picked = std::function<void(std::optional<std::string> categoryId)>;

    PosCategoryRow(Picked picked, QWidget* parent = nullptr);

    // Chips for `categories`, the `selected` one (none: "All") checked.
    void showCategories(const std::vector<PosCategory>& categories,
                        const std::optional<std::string>& selected);
    // The categories could not be read: the row stays empty; the grid is unaffected.
    void showFailed();

private:
    void scrollBy(int delta);

    Picked picked_;
    QProgressBar* progress_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* chips_ = nullptr;
};

}  // namespace nelvo
