/*
 * Shows a list of options that narrows as the user types and reports the outcome through a
 * callback. Each edit of the search text filters the full set into shown_ and rebuilds the list
 * from it, so a list row and an index into shown_ mean the same option. Mouse, keyboard and code
 * choose through chooseRow, while closing without a choice goes through dismiss or reject. Both
 * ways meet in conclude, which lets only the first outcome through.
 */
#include "features/auth/presentation/registration/registration_option_picker_sheet.h"

#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/auth/presentation/registration/registration_icons.h"

#include <QEvent>
#include <QKeyEvent>

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace nelvo {

namespace {

constexpr int kSheetHeight = 520;
constexpr int kSheetMaxWidth = 640;
constexpr int kPadding = 20;

}  // namespace

// Returns null when the sheet could not be shown, so callers must check the result. Focus goes to
// the search field after showing, so typing works at once.
RegistrationOptionPickerSheet* RegistrationOptionPickerSheet::open(
    QWidget* anchor, const QString& title, const QString& searchHint,
    std::vector<RegistrationPickerOption> options, OnClosed onClosed) {
    auto* sheet =
        new RegistrationOptionPickerSheet(title, searchHint, std::move(options), std::move(onClosed));
    if (!showInWindow(anchor, sheet, InWindowPlacement::sheet(kSheetMaxWidth).dismissedByPressBeside())) {
        return nullptr;
    }
    sheet->searchEditor()->setFocus();
    return sheet;
}

RegistrationOptionPickerSheet::RegistrationOptionPickerSheet(const QString& title, const QString& searchHint,
                                                             std::vector<RegistrationPickerOption> options,
                                                             OnClosed onClosed)
    : NelvoSheet(title, Look{true, false, false, {kPadding, kPadding, kPadding, kPadding}, 12}),
      search_(new NelvoInputFrame),
      list_(new QListWidget),
      options_(std::move(options)),
      onClosed_(std::move(onClosed)) {
    setObjectName(QStringLiteral("registrationOptionPicker"));
    QVBoxLayout* layout = column();
    search_->setHint(searchHint);
    search_->setPrefixIcon(registrationIcon(RegistrationIcon::search), 18);
    search_->editor()->setObjectName(QStringLiteral("registrationOptionPickerSearch"));
    connect(search_->editor(), &QLineEdit::textChanged, this, &RegistrationOptionPickerSheet::applySearch);
    layout->addWidget(search_);
    list_->setObjectName(QStringLiteral("registrationOptionPickerList"));
    list_->setFrameShape(QFrame::NoFrame);
    // Lets the view measure one row for all of them, which holds only while the rows have equal
    // height.
    list_->setUniformItemSizes(true);
    list_->setCursor(Qt::PointingHandCursor);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseRow(list_->row(item)); });
    // Some platforms activate an item on a single click, so one click may arrive through both
    // signals; conclude ignores the second.
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { chooseRow(list_->row(item)); });
    layout->addWidget(list_, 1);
    search_->editor()->installEventFilter(this);
    list_->installEventFilter(this);
    styleList();
    // Fills the list for the first time, as textChanged fires only once the text is edited.
    applySearch({});
}

QSize RegistrationOptionPickerSheet::sizeHint() const {
    return {kSheetMaxWidth, kSheetHeight};
}

QLineEdit* RegistrationOptionPickerSheet::searchEditor() const {
    return search_->editor();
}

// Filters from options_ rather than from the last result, so deleting letters brings rows back.
// Clearing the list deletes its items and drops the highlight.
void RegistrationOptionPickerSheet::applySearch(const QString& query) {
    shown_ = filterRegistrationOptions(options_, query);
    list_->clear();
    for (const RegistrationPickerOption& option : shown_) {
        auto* item = new QListWidgetItem(option.rowText);
        item->setData(Qt::UserRole, QString::fromStdString(option.code));
        list_->addItem(item);
    }
}

// The colours are written with their alpha part, as the default form of name() would leave it out
// and make the faint brand tint solid.
void RegistrationOptionPickerSheet::styleList() {
    const NelvoTheme& theme = NelvoTheme::current();
    list_->setStyleSheet(
        QStringLiteral("QListWidget { background: transparent; color: %1; outline: none; }"
                       "QListWidget::item { padding: 12px 8px; border: none; border-bottom: 1px solid %2; }"
                       "QListWidget::item:hover { background: %3; }"
                       "QListWidget::item:selected { background: %3; color: %1; }")
            .arg(toQColor(theme.tokens.textPrimary).name(QColor::HexArgb),
                 toQColor(theme.divider).name(QColor::HexArgb),
                 toQColor(withOpacity(theme.tokens.brand, 0.08)).name(QColor::HexArgb)));
}

// A row outside the current result is ignored and the sheet stays open.
void RegistrationOptionPickerSheet::chooseRow(int row) {
    if (row >= 0 && row < static_cast<int>(shown_.size())) {
        conclude(shown_[static_cast<std::size_t>(row)].code);
    }
}

void RegistrationOptionPickerSheet::dismiss() {
    conclude(std::nullopt);
}

// QDialog calls this for Escape, so overriding it makes that path report to the callback as well.
void RegistrationOptionPickerSheet::reject() {
    conclude(std::nullopt);
}

// The flag is set before done(), so a call that comes back in while the sheet closes returns at
// once. The callback and the code are locals by then, so nothing after done() reads a member, and
// the callback runs with the dialog already finished.
void RegistrationOptionPickerSheet::conclude(std::optional<std::string> code) {
    if (finished_) {
        return;
    }
    finished_ = true;
    OnClosed onClosed = std::move(onClosed_);
    done(code ? QDialog::Accepted : QDialog::Rejected);
    if (onClosed) {
        onClosed(std::move(code));
    }
}

bool RegistrationOptionPickerSheet::eventFilter(QObject* watched, QEvent* event) {
    // Only sets the highlight; the focus event itself still goes on to the base class.
    if (watched == list_ && event->type() == QEvent::FocusIn && list_->currentRow() < 0 &&
        list_->count() > 0) {
        list_->setCurrentRow(0);
    }
    if (watched == search_->editor() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int rows = list_->count();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && rows > 0) {
            const int current = list_->currentRow();
            // Stops at both ends without wrapping. With 5 rows and none highlighted (-1), Down
            // gives 0 and so does Up; on row 4, Down stays at 4. Focus remains in the search
            // field, so typing can continue.
            const int next = key == Qt::Key_Down ? std::min(current + 1, rows - 1) : std::max(current - 1, 0);
            list_->setCurrentRow(next);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // With no match this asks for row 0 of an empty result, which chooseRow ignores. The
            // key is consumed even then, so it does not reach the dialog.
            chooseRow(std::max(list_->currentRow(), 0));
            return true;
        }
    }
    return NelvoSheet::eventFilter(watched, event);
}

}  // namespace nelvo
