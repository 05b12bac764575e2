#include "features/auth/presentation/registration/registration_option_picker_sheet.h"

#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/auth/presentation/registration/registration_icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace nelvo {

namespace {

constexpr int kSheetHeight = 520;
constexpr int kSheetMaxWidth = 640;
constexpr int kPadding = 20;

// The panel of the sheet: the surface colour, rounded at its top corners.
class SheetPanel final : public QWidget {
public:
    SheetPanel() { setObjectName(QStringLiteral("registrationOptionPickerPanel")); }

protected:
    void paintEvent(QPaintEvent*) override {
        const NelvoTheme& theme = NelvoTheme::current();
        const double radius = theme.bottomSheet.surface.radius > 0 ? theme.bottomSheet.surface.radius : 20;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF r = QRectF(rect());
        path.moveTo(r.left(), r.bottom());
        path.lineTo(r.left(), r.top() + radius);
        path.quadTo(r.left(), r.top(), r.left() + radius, r.top());
        path.lineTo(r.right() - radius, r.top());
        path.quadTo(r.right(), r.top(), r.right(), r.top() + radius);
        path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
        p.fillPath(path, toQColor(theme.tokens.surface));
    }
};

}  // namespace

RegistrationOptionPickerSheet* RegistrationOptionPickerSheet::open(
    QWidget* anchor, const QString& title, const QString& searchHint,
    std::vector<RegistrationPickerOption> options, OnClosed onClosed) {
    QWidget* window = anchor->window();
    auto* sheet =
        new RegistrationOptionPickerSheet(window, title, searchHint, std::move(options), std::move(onClosed));
    sheet->show();
    sheet->raise();
    sheet->searchEditor()->setFocus();
    return sheet;
}

RegistrationOptionPickerSheet::RegistrationOptionPickerSheet(QWidget* window, const QString& title,
                                                             const QString& searchHint,
                                                             std::vector<RegistrationPickerOption> options,
                                                             OnClosed onClosed)
    : WindowOverlay(window),
      panel_(new SheetPanel),
      title_(NelvoText::label(title, NelvoTextStyle::titleLarge)),
      close_(new QToolButton),
      search_(new NelvoInputFrame),
      list_(new QListWidget),
      options_(std::move(options)),
      onClosed_(std::move(onClosed)) {
    setObjectName(QStringLiteral("registrationOptionPicker"));
    setAttribute(Qt::WA_DeleteOnClose);

    panel_->setParent(this);
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(12);
    auto* header = new QHBoxLayout;
    header->addWidget(title_, 1);
    close_->setObjectName(QStringLiteral("registrationOptionPickerClose"));
    close_->setCursor(Qt::PointingHandCursor);
    close_->setIconSize(QSize(20, 20));
    close_->setIcon(tintedIcon(registrationIcon(RegistrationIcon::close),
                               toQColor(NelvoTheme::current().tokens.textSecondary), QSize(20, 20)));
    connect(close_, &QToolButton::clicked, this, &RegistrationOptionPickerSheet::dismiss);
    header->addWidget(close_);
    layout->addLayout(header);
    search_->setHint(searchHint);
    search_->setPrefixIcon(registrationIcon(RegistrationIcon::search), 18);
    search_->editor()->setObjectName(QStringLiteral("registrationOptionPickerSearch"));
    connect(search_->editor(), &QLineEdit::textChanged, this, &RegistrationOptionPickerSheet::applySearch);
    layout->addWidget(search_);
    list_->setObjectName(QStringLiteral("registrationOptionPickerList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setUniformItemSizes(true);
    list_->setCursor(Qt::PointingHandCursor);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseRow(list_->row(item)); });
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { chooseRow(list_->row(item)); });
    layout->addWidget(list_, 1);
    search_->editor()->installEventFilter(this);
    list_->installEventFilter(this);
    styleList();
    applySearch({});
    placePanel();
}

QLineEdit* RegistrationOptionPickerSheet::searchEditor() const {
    return search_->editor();
}

void RegistrationOptionPickerSheet::applySearch(const QString& query) {
    shown_ = filterRegistrationOptions(options_, query);
    list_->clear();
    for (const RegistrationPickerOption& option : shown_) {
        auto* item = new QListWidgetItem(option.rowText);
        item->setData(Qt::UserRole, QString::fromStdString(option.code));
        list_->addItem(item);
    }
}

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

void RegistrationOptionPickerSheet::chooseRow(int row) {
    if (row >= 0 && row < static_cast<int>(shown_.size())) {
        finish(shown_[static_cast<std::size_t>(row)].code);
    }
}

void RegistrationOptionPickerSheet::dismiss() {
    finish(std::nullopt);
}

void RegistrationOptionPickerSheet::finish(std::optional<std::string> code) {
    if (finished_) {
        return;
    }
    finished_ = true;
    OnClosed onClosed = std::move(onClosed_);
    close();
    if (onClosed) {
        onClosed(std::move(code));
    }
}

void RegistrationOptionPickerSheet::placePanel() {
    const int width = std::min(this->width(), kSheetMaxWidth);
    const int height = std::min(kSheetHeight, std::max(0, this->height() - 24));
    panel_->setGeometry((this->width() - width) / 2, this->height() - height, width, height);
}

void RegistrationOptionPickerSheet::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 102));
}

void RegistrationOptionPickerSheet::mousePressEvent(QMouseEvent* event) {
    if (!panel_->geometry().contains(event->position().toPoint())) {
        dismiss();
        return;
    }
    QWidget::mousePressEvent(event);
}

bool RegistrationOptionPickerSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::FocusIn && list_->currentRow() < 0 &&
        list_->count() > 0) {
        list_->setCurrentRow(0);
    }
    if (watched == search_->editor() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int rows = list_->count();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && rows > 0) {
            const int current = list_->currentRow();
            const int next = key == Qt::Key_Down ? std::min(current + 1, rows - 1) : std::max(current - 1, 0);
            list_->setCurrentRow(next);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseRow(std::max(list_->currentRow(), 0));
            return true;
        }
    }
    return WindowOverlay::eventFilter(watched, event);
}

void RegistrationOptionPickerSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace nelvo
