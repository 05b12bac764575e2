#pragma once

#include "features/auth/presentation/registration/registration_picker_options.h"

#include "design_system/overlay/nelvo_sheet.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;

namespace nelvo {

class NelvoInputFrame;

// The option picker: a modal sheet rising from the bottom of the window with a title, a close
// button, a search field and the rows that match the search. Choosing a row closes it with that
// row's code; the close button, Escape or a press beside the sheet close it without a choice.
class RegistrationOptionPickerSheet final : public NelvoSheet {
    Q_OBJECT

public:
    using OnClosed = std::function<void(std::optional<std::string> code)>;

    // Opens over the window of `anchor`; `onClosed` runs once, when the sheet closes.
    static RegistrationOptionPickerSheet* open(QWidget* anchor, const QString& title,
                                               const QString& searchHint,
                                               std::vector<RegistrationPickerOption> options,
                                               OnClosed onClosed);

    QLineEdit* searchEditor() const;
    QListWidget* list() const { return list_; }
    // The rows now listed, in order.
    const std::vector<RegistrationPickerOption>& shown() const { return shown_; }
    void chooseRow(int row);
    void dismiss();
    // Escape, the close button and a press beside the sheet: closed without a choice.
    void reject() override;
    QSize sizeHint() const override;

protected:
    // From the search field, Up and Down move through the rows and Enter picks the highlighted
    // row (the first when none is); the list, reached with Tab, starts on its first row.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RegistrationOptionPickerSheet(const QString& title, const QString& searchHint,
                                  std::vector<RegistrationPickerOption> options, OnClosed onClosed);
    void applySearch(const QString& query);
    void styleList();
    void conclude(std::optional<std::string> code);

    NelvoInputFrame* search_;
    QListWidget* list_;
    std::vector<RegistrationPickerOption> options_;
    std::vector<RegistrationPickerOption> shown_;
    OnClosed onClosed_;
    bool finished_ = false;
};

}  // namespace nelvo
