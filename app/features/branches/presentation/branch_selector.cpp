/*
 * Shows the working branch on a chip and, on a left press, lays a panel over the window with a row
 * for all branches and one for each branch. The chip keeps no copy of the list or the selected id:
 * its getters read them from the container, and the layer asks the chip. A press on a row ends in
 * select, which writes the provider and closes the panel; the listener then brings the new choice
 * back to the label. The layer is created on the window, not on the chip, so each holds the other
 * through a guarded pointer.
 */
#include "features/branches/presentation/branch_selector.h"

#include "core/state/state.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/branches/domain/branch_figures.h"
#include "features/operations/operations.h"
#include "features/sale/sale.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace nelvo {
namespace {

constexpr int kPanelWidth = 248;
constexpr int kPanelMaxHeight = 340;

// The icons are drawn in one colour; Qt would show them black on every theme.
QPixmap iconPixmap(NelvoIconName name, QRgb colour, int size) {
    return tintedIcon(nelvoIcon(name), QColor::fromRgba(colour), QSize(size, size)).pixmap(size, size);
}

// A plain label over the panel's own fill.
void makeTransparent(QLabel* label) {
    label->setStyleSheet(QStringLiteral("background:transparent;"));
}

// The given alpha scales the colour's own: 0.14 stays 0.14 on an opaque colour and becomes 0.07 on
// a half transparent one.
QString rgba(QRgb color, double alpha = 1.0) {
    const QColor c = QColor::fromRgba(color);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(alpha * c.alphaF());
}

}  // namespace

BranchSelector::BranchSelector(ProviderContainer* container, QWidget* parent)
    : QWidget(parent),
      container_(container),
      icon_(new QLabel(this)),
      label_(new QLabel(this)),
      arrow_(new QLabel(this)) {
    setObjectName(QStringLiteral("branchSelector"));
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 8, 4);
    row->setSpacing(6);
    label_->setObjectName(QStringLiteral("branchSelectorLabel"));
    label_->setTextFormat(Qt::PlainText);
    QFont font = label_->font();
    font.setPointSizeF(11 * 0.75);
    font.setWeight(QFont::DemiBold);
    label_->setFont(font);
    row->addWidget(icon_);
    row->addWidget(label_);
    row->addWidget(arrow_);
    // Without a container there is nothing to listen to, and the getters answer with an empty list
    // and no selection, so the chip stays at zero width.
    if (container_) {
        container_->listen(branchOptionsProvider, this, [this](const auto&) { refresh(); });
        container_->listen(selectedBranchIdProvider, this, [this](const auto&) { refresh(); });
    }
    refresh();
}

BranchSelector::~BranchSelector() {
    // The layer hangs on the window, so it would outlive the chip if it were not deleted here. If
    // the window has already destroyed it the pointer is null, and deleting null does nothing.
    delete layer_.data();
}

// An error is tested before the data, so a failed list counts as empty even when the value still
// carries earlier branches.
std::vector<BranchOption> BranchSelector::branches() const {
    if (!container_) {
        return {};
    }
    const AsyncValue<std::vector<BranchOption>> value = container_->read(branchOptionsProvider);
    if (value.hasError() || !value.valueOrNull()) {
        return {};
    }
    return *value.valueOrNull();
}

bool BranchSelector::branchesLoading() const {
    return container_ && container_->read(branchOptionsProvider).isLoading();
}

std::optional<std::string> BranchSelector::selectedId() const {
    return container_ ? container_->read(selectedBranchIdProvider) : std::nullopt;
}

QString BranchSelector::labelText() const {
    return label_->text();
}

// Reads the list and the selection anew instead of taking the value a listener was given, so one
// method serves both providers and a language change.
void BranchSelector::refresh() {
    const std::vector<BranchOption> list = branches();
    const BranchChipLabel chip = branchChipLabel(list, selectedId());
    // Set before restyle below, which picks the chip's icon from it.
    allBranches_ = chip.allBranches();
    label_->setText(chip.branch ? QString::fromStdString(chip.branch->name)
                                : localizationsOf(this).branchesAllBranches());
    // No branches: the chip takes no space at all.
    const bool shown = !list.empty();
    setMaximumWidth(shown ? QWIDGETSIZE_MAX : 0);
    setMinimumWidth(0);
    icon_->setVisible(shown);
    label_->setVisible(shown);
    arrow_->setVisible(shown);
    restyle();
    // An open panel is refilled in place, so it follows a list that arrives or changes while the
    // user looks at it.
    if (layer_) {
        layer_->rebuild();
    }
}

void BranchSelector::restyle() {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    const bool strong = open_ || hovered_;
    const QString sheet = QStringLiteral(
                              "QWidget#branchSelector{background:%1;border-radius:11px;}"
                              "QLabel{color:%2;background:transparent;}")
                              .arg(strong ? rgba(tokens.brand, 0.14) : rgba(tokens.brandSoft, 0.10),
                                   QColor::fromRgba(tokens.brand).name());
    // Applying a sheet repolishes the chip, which hands it a palette change of its own: only a
    // new look may be applied, or that change would come back here without end.
    if (sheet != appliedSheet_) {
        appliedSheet_ = sheet;
        setStyleSheet(sheet);
    }
    // The pixmaps are set outside the check above because the sheet text doesn't tell all:
    // switching between all branches and one branch changes the icon but leaves the sheet the
    // same.
    icon_->setPixmap(
        iconPixmap(allBranches_ ? NelvoIconName::dashboard : NelvoIconName::box, tokens.brand, 11));
    arrow_->setPixmap(iconPixmap(NelvoIconName::chevronDown, tokens.brand, 12)
                          .transformed(QTransform().rotate(open_ ? 180 : 0)));
}

void BranchSelector::toggle() {
    if (open_) {
        closePanel();
    } else {
        openPanel();
    }
}

void BranchSelector::openPanel() {
    // A layer that still exists is kept; a second one would leave the first over the window with
    // no pointer to close it by.
    if (layer_ || !window()) {
        return;
    }
    layer_ = new BranchDropdownLayer(this, window());
    connect(layer_, &BranchDropdownLayer::closeRequested, this, &BranchSelector::closePanel);
    layer_->show();
    layer_->raise();
    open_ = true;
    restyle();
}

// Also works when the panel is already closed: it then just resets the flag and the look. The
// request can come from the layer's own mouse or key handler, so the layer is hidden at once but
// deleted from the event loop; deleting it here would destroy an object whose method is still
// running. The pointer is cleared straight away so that the next openPanel can build a new layer.
void BranchSelector::closePanel() {
    if (layer_) {
        layer_->hide();
        layer_->deleteLater();
        layer_ = nullptr;
    }
    open_ = false;
    restyle();
}

void BranchSelector::select(std::optional<std::string> branchId) {
    // The provider is written while the panel is still open, so its listener may rebuild the rows
    // during the very press that led here. That works because rebuild defers the deletion of the
    // old rows.
    if (container_) {
        container_->notifier(selectedBranchIdProvider)->select(std::move(branchId));
    }
    closePanel();
}

void BranchSelector::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        toggle();
    }
}

void BranchSelector::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    hovered_ = true;
    restyle();
}

void BranchSelector::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hovered_ = false;
    restyle();
}

// Setting the sheet in restyle raises a style change that lands here again; the second pass finds
// the same sheet text and stops. A language change needs the full refresh because the all-branches
// label is translated text.
void BranchSelector::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        refresh();
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        restyle();
    }
}

// The look is settled at construction from the arguments, so a new selection or name means a new
// row, which is what the layer's rebuild makes. Just the hover fill changes afterwards.
BranchDropdownItem::BranchDropdownItem(const QString& label, const std::optional<std::string>& code,
                                       bool selected, bool allBranches, QWidget* parent)
    : QFrame(parent), label_(label), selected_(selected) {
    setObjectName(QStringLiteral("branchDropdownItem"));
    setCursor(Qt::PointingHandCursor);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 7, 10, 7);
    row->setSpacing(8);
    auto* icon = new QLabel(this);
    makeTransparent(icon);
    icon->setPixmap(iconPixmap(allBranches ? NelvoIconName::dashboard : NelvoIconName::box,
                               selected ? tokens.brand : tokens.textSecondary, 14));
    row->addWidget(icon);
    auto* text = new QLabel(label, this);
    text->setObjectName(QStringLiteral("branchDropdownLabel"));
    text->setTextFormat(Qt::PlainText);
    keepStartAligned(text);
    QFont font = text->font();
    font.setWeight(selected ? QFont::DemiBold : QFont::Normal);
    text->setFont(font);
    text->setStyleSheet(QStringLiteral("color:%1;background:transparent;")
                            .arg(QColor::fromRgba(selected ? tokens.brand : tokens.textPrimary).name()));
    row->addWidget(text, 1);
    if (code) {
        auto* badge = new QLabel(QString::fromStdString(*code), this);
        badge->setObjectName(QStringLiteral("branchDropdownCode"));
        badge->setTextFormat(Qt::PlainText);
        badge->setStyleSheet(
            QStringLiteral("color:%1;background:%2;border-radius:6px;padding:1px 5px;font-size:9pt;")
                .arg(QColor::fromRgba(tokens.textMuted).name(), rgba(tokens.border, 0.6)));
        row->addWidget(badge);
    }
    if (selected) {
        auto* check = new QLabel(this);
        check->setObjectName(QStringLiteral("branchDropdownCheck"));
        makeTransparent(check);
        check->setPixmap(iconPixmap(NelvoIconName::check, tokens.brand, 14));
        row->addWidget(check);
    }
    restyle(false);
}

void BranchDropdownItem::restyle(bool hovered) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    // Selection outranks hover: the selected row keeps its brand tint under the pointer.
    const QString fill = selected_ ? rgba(tokens.brand, 0.09)
                         : hovered ? rgba(tokens.border, 0.45)
                                   : QStringLiteral("transparent");
    setStyleSheet(QStringLiteral("QFrame#branchDropdownItem{background:%1;border-radius:8px;}").arg(fill));
}

void BranchDropdownItem::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit chosen();
    }
}

void BranchDropdownItem::enterEvent(QEnterEvent* event) {
    QFrame::enterEvent(event);
    restyle(true);
}

void BranchDropdownItem::leaveEvent(QEvent* event) {
    QFrame::leaveEvent(event);
    restyle(false);
}

// Builds the fixed frame of the panel once: header, divider and scroll area. The rows inside come
// from rebuild, which can run many times over the layer's life.
BranchDropdownLayer::BranchDropdownLayer(BranchSelector* chip, QWidget* window)
    : WindowOverlay(window), chip_(chip), panel_(new QFrame(this)), list_(nullptr), spinner_(nullptr) {
    setObjectName(QStringLiteral("branchDropdownLayer"));
    setFocusPolicy(Qt::StrongFocus);
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    panel_->setObjectName(QStringLiteral("branchDropdownPanel"));
    panel_->setStyleSheet(
        QStringLiteral("QFrame#branchDropdownPanel{background:%1;border:1px solid %2;border-radius:12px;}")
            .arg(QColor::fromRgba(tokens.surface).name(), QColor::fromRgba(tokens.border).name()));
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(6, 8, 6, 6);
    column->setSpacing(4);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(6, 0, 6, 0);
    auto* icon = new QLabel(panel_);
    makeTransparent(icon);
    icon->setPixmap(iconPixmap(NelvoIconName::box, tokens.textMuted, 12));
    header->addWidget(icon);
    auto* caption = new QLabel(localizationsOf(chip).branchesSwitchBranch().toUpper(), panel_);
    caption->setObjectName(QStringLiteral("branchDropdownCaption"));
    QFont font = caption->font();
    font.setPointSizeF(10 * 0.75);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    caption->setFont(font);
    caption->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;").arg(QColor::fromRgba(tokens.textMuted).name()));
    header->addWidget(caption, 1);
    spinner_ = new QLabel(panel_);
    spinner_->setObjectName(QStringLiteral("branchDropdownSpinner"));
    makeTransparent(spinner_);
    spinner_->setPixmap(iconPixmap(NelvoIconName::sync, tokens.brand, 12));
    header->addWidget(spinner_);
    column->addLayout(header);
    auto* divider = new QFrame(panel_);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:%1;").arg(QColor::fromRgba(tokens.border).name()));
    column->addWidget(divider);
    auto* scroll = new QScrollArea(panel_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The items sit on the panel's own surface.
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget(scroll);
    holder->setObjectName(QStringLiteral("branchDropdownList"));
    holder->setStyleSheet(QStringLiteral("QWidget#branchDropdownList{background:transparent;}"));
    list_ = new QVBoxLayout(holder);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(2);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    // Needs the list layout and the spinner label, so it comes after both are created.
    rebuild();
    // Takes the keyboard so that Escape reaches keyPressEvent.
    setFocus();
}

std::vector<BranchDropdownItem*> BranchDropdownLayer::items() const {
    std::vector<BranchDropdownItem*> found;
    for (int i = 0; i < list_->count(); ++i) {
        // The layout also holds a divider and a stretch. The stretch has no widget and the divider
        // is a plain frame, so the cast drops both and the rows come back in display order, the
        // all-branches row first.
        if (auto* item = qobject_cast<BranchDropdownItem*>(list_->itemAt(i)->widget())) {
            found.push_back(item);
        }
    }
    return found;
}

bool BranchDropdownLayer::showsSpinner() const {
    // Asks whether the spinner would show if the panel did, so the answer is right even before the
    // layer itself is on screen.
    return spinner_->isVisibleTo(panel_);
}

// Empties the list and fills it from the chip's present state. Does nothing once the chip is gone,
// as there is no source left to read.
void BranchDropdownLayer::rebuild() {
    if (!chip_) {
        return;
    }
    // takeAt hands over the layout item but not its widget, so the two are freed separately. The
    // widget is hidden first because it stays a child of the list until the event loop deletes it
    // and would otherwise show among the new rows.
    while (QLayoutItem* item = list_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const std::vector<BranchOption> branches = chip_->branches();
    const std::optional<std::string> selected = chip_->selectedId();
    spinner_->setVisible(chip_->branchesLoading());
    QPointer<BranchSelector> chip = chip_;
    // Marked as selected when no id is set. An id that is absent from the list marks no row at
    // all, neither this one nor a branch.
    auto* all = new BranchDropdownItem(localizationsOf(chip_).branchesAllBranches(), std::nullopt, !selected,
                                       true, list_->parentWidget());
    connect(all, &BranchDropdownItem::chosen, this, [chip] {
        if (chip) {
            chip->select(std::nullopt);
        }
    });
    list_->addWidget(all);
    if (!branches.empty()) {
        auto* divider = new QFrame(list_->parentWidget());
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(
            QStringLiteral("color:%1;").arg(QColor::fromRgba(NelvoTheme::current().tokens.border).name()));
        list_->addWidget(divider);
    }
    for (const BranchOption& branch : branches) {
        auto* item = new BranchDropdownItem(QString::fromStdString(branch.name), branch.code,
                                            selected && *selected == branch.id, false, list_->parentWidget());
        // The handler runs long after this loop, so it takes its own copy of the id. It checks the
        // chip because the connection lives as long as the layer, not the chip.
        const std::string id = branch.id;
        connect(item, &BranchDropdownItem::chosen, this, [chip, id] {
            if (chip) {
                chip->select(id);
            }
        });
        list_->addWidget(item);
    }
    // Takes up the spare height so that a short list stays at the top.
    list_->addStretch();
    // The panel's height depends on the number of rows, so it is placed after they are added.
    place();
}

void BranchDropdownLayer::place() {
    if (!chip_) {
        return;
    }
    const int rows = int(items().size());
    // The row count includes the all-branches entry. No branches gives 56 + 34 = 90; three
    // branches give 56 + 4 * 34 + 8 = 200, the 8 being for the divider; eight branches would need
    // 370 and are held to 340, where the list scrolls.
    const int height = std::min(kPanelMaxHeight, 56 + rows * 34 + (rows > 1 ? 8 : 0));
    const bool rtl = chip_->layoutDirection() == Qt::RightToLeft;
    const QPoint topLeft = chip_->mapTo(chip_->window(), QPoint(0, 0));
    // Lines up the panel with the chip's leading edge. In a right-to-left layout the right edges
    // meet: a chip 90 wide at x 900 puts the panel at 900 + 90 - 248 = 742.
    const int x = rtl ? topLeft.x() + chip_->width() - kPanelWidth : topLeft.x();
    // Keeps 4 pixels free at both sides: in a layer 1000 wide, x ends at 748 at most. The inner
    // max matters in a layer narrower than 256, where the upper bound would fall below 4 and
    // std::clamp requires it not to.
    panel_->setGeometry(std::clamp(x, 4, std::max(4, width() - kPanelWidth - 4)), topLeft.y() + 28,
                        kPanelWidth, height);
}

void BranchDropdownLayer::mousePressEvent(QMouseEvent* event) {
    // A press inside the panel that no child handles also bubbles up to here, so the position is
    // checked and the panel stays open for it.
    if (!panel_->geometry().contains(event->position().toPoint())) {
        emit closeRequested();
    }
}

void BranchDropdownLayer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit closeRequested();
        return;
    }
    WindowOverlay::keyPressEvent(event);
}

}  // namespace nelvo
