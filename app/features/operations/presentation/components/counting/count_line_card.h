#pragma once

#include "core/format/format_context.h"
#include "features/operations/domain/inventory_count_records.h"

#include <QFrame>

#include <functional>
#include <optional>
#include <string>

class QBoxLayout;
class QVBoxLayout;

namespace nelvo {

class FormattedNumberField;
class NelvoButton;
class TextController;

// One line of a stock-take session: its figures, and a manual count with its own Save. Each card
// keeps its own saving state, so several lines can be saved at once.
class CountLineCard final : public QFrame {
    Q_OBJECT
public:
    // Saves `counted` for the line and calls `done` when the save has finished, either way.
    using Save = std::function<void(const std::string& lineId, double counted, std::function<void()> done)>;

    // From this width the count entry stands beside the details instead of under them.
    static constexpr int kSideBySideFrom = 620;
    static constexpr int kEntryWidth = 180;

    CountLineCard(const InventoryCountLineRecord& line, bool editable, FormatContext format, Save save,
                  QWidget* parent = nullptr);

    // The line as the service last answered it. A count typed but not saved stays unless the
    // service's own count for the line changed.
    void setLine(const InventoryCountLineRecord& line, bool editable);
    void setFormat(FormatContext format);

    const std::string& lineId() const { return line_.id; }
    bool saving() const { return saving_; }
    bool sideBySide() const { return sideBySide_; }
    TextController* count() const { return count_; }
    NelvoButton* saveButton() const { return saveButton_; }
    // Saves the typed count; nothing happens for a count that is not a number of 0 or more, or
    // while a save of this line runs.
    void submit();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void renderDetails();
    void renderEntry();
    void arrange();

    InventoryCountLineRecord line_;
    bool editable_;
    FormatContext format_;
    Save save_;
    bool saving_ = false;
    bool sideBySide_ = false;
    bool arranged_ = false;
    QBoxLayout* row_ = nullptr;
    QVBoxLayout* details_ = nullptr;
    QWidget* detailsBox_ = nullptr;
    QWidget* entry_ = nullptr;
    TextController* count_ = nullptr;
    FormattedNumberField* countField_ = nullptr;
    NelvoButton* saveButton_ = nullptr;
};

}  // namespace nelvo
