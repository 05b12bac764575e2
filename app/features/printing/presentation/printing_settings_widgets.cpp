/*
 * Builds the shared pieces of the settings pages and reports failed saves. settingsPageScaffold
 * sets up the scrolling frame that the other pieces are placed in. SettingSwitch and
 * SegmentedChoice hold no setting themselves: the caller pushes a value in with setChecked or
 * setSelected, and the user's action comes out through a callback. The two directions are kept
 * apart, so showing a stored value never looks like a choice by the user.
 */
#include "features/printing/presentation/printing_settings_widgets.h"

#include "core/async/start_guarded.h"
#include "core/errors/nelvo_error_text.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/theme/nelvo_theme.h"
#include "design_system/toast/nelvo_toast.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace nelvo {

QWidget* settingsIntroBanner(const QString& text, const QIcon& icon, QWidget* parent) {
    auto* banner = new QFrame(parent);
    banner->setObjectName(QStringLiteral("settingsIntroBanner"));
    // The selector keeps the border and background off the child labels. It matches by object
    // name, so the name set above and the one in the style must stay the same.
    banner->setStyleSheet(QStringLiteral(
        "#settingsIntroBanner{background:palette(alternate-base);border:1px solid palette(midlight);"
        "border-radius:12px;}"));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(12);
    auto* mark = new QLabel(banner);
    // The page icons are drawn black; tinted, the mark reads on the dark theme too.
    mark->setPixmap(
        tintedIcon(icon, QColor::fromRgba(NelvoTheme::current().colorScheme.primary), QSize(24, 24))
            .pixmap(24, 24));
    mark->setAlignment(Qt::AlignTop);
    row->addWidget(mark, 0, Qt::AlignTop);
    auto* line = NelvoText::label(text, NelvoTextStyle::bodyMedium, banner);
    line->setObjectName(QStringLiteral("settingsIntroText"));
    line->setWordWrap(true);
    keepStartAligned(line);
    row->addWidget(line, 1);
    return banner;
}

// The success callback is empty because the page already shows the new value by then; only a
// failure needs a message.
void saveSettingShowingFailure(QWidget* page, QCoro::Task<void> change) {
    startGuarded(
        page, std::move(change), {},
        [page](std::exception_ptr error) { NelvoToast::error(page, NelvoErrorText::of(page, error)); },
        "printing settings change");
}

QWidget* settingsDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("nelvoRole", QStringLiteral("divider"));
    line->setFrameShape(QFrame::NoFrame);
    line->setFixedHeight(1);
    return line;
}

// The page must not have a layout yet, since this installs one, and column must not be null, since
// it is written without a check.
QWidget* settingsPageScaffold(QWidget* page, const QString& title, QVBoxLayout** column) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    // Lets the body follow the width of the viewport, so wrapped texts reflow instead of running
    // off to the side.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(24, 24, 24, 24);
    lines->setSpacing(16);
    auto* heading = NelvoText::label(title, NelvoTextStyle::titleLarge, body);
    heading->setObjectName(QStringLiteral("settingsPageTitle"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    keepStartAligned(heading);
    lines->addWidget(heading);
    // Set once the body has its layout: a scroll area needs the layout in place before it is given
    // the widget. It also takes ownership of the body.
    scroll->setWidget(body);
    outer->addWidget(scroll);
    *column = lines;
    return body;
}

SettingSwitch::SettingSwitch(const QString& title, const QString& subtitle, QWidget* parent)
    : QWidget(parent), box_(new QCheckBox(title, this)) {
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    lines->addWidget(box_);
    if (!subtitle.isEmpty()) {
        auto* hint = NelvoText::label(subtitle, NelvoTextStyle::bodySmall, this);
        NelvoText::setTone(hint, NelvoTextTone::secondary);
        hint->setWordWrap(true);
        keepStartAligned(hint);
        lines->addWidget(hint);
    }
    // The callback is looked up at each toggle, so it can be set after construction or left out.
    connect(box_, &QCheckBox::toggled, this, [this](bool on) {
        if (onToggled_) {
            onToggled_(on);
        }
    });
}

void SettingSwitch::setChecked(bool on) {
    // Without the blocker a rollback would save again: a failed switch to on sets the box back to
    // off, and that toggle would start another write.
    const QSignalBlocker quiet(box_);
    box_->setChecked(on);
}

bool SettingSwitch::isChecked() const {
    return box_->isChecked();
}

SegmentedChoice::SegmentedChoice(const std::vector<Segment>& segments, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    group_->setExclusive(true);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // The design system's button keeps its icon beside its label in either reading direction;
        // only the chosen segment is filled.
        auto* button =
            new NelvoButton(segments[i].label, NelvoButtonVariant::secondary, NelvoButtonSize::sm, this);
        button->setIcon(segments[i].icon);
        button->setObjectName(segments[i].objectName);
        button->setCheckable(true);
        // The group reports the choice; the button only needs an action to be enabled.
        button->setOnPressed([] {});
        // Follows toggled rather than clicked, so a selection made by setSelected restyles the
        // buttons too. Going from segment 0 to 1, button 0 turns secondary and button 1 primary.
        connect(button, &QAbstractButton::toggled, button, [button](bool on) {
            button->setVariant(on ? NelvoButtonVariant::primary : NelvoButtonVariant::secondary);
        });
        // The id is the position in segments, which makes it the index used by setSelected,
        // selected, segment and the callback.
        group_->addButton(button, int(i));
        row->addWidget(button);
    }
    // idClicked comes from clicks, not from setChecked. Clicking the segment that is already
    // chosen reports its index again.
    connect(group_, &QButtonGroup::idClicked, this, [this](int index) {
        if (onChosen_) {
            onChosen_(index);
        }
    });
}

void SegmentedChoice::setSelected(int index) {
    // Only the group is silenced. The buttons still emit toggled, which their styling depends on.
    // An index without a button leaves the selection as it was.
    const QSignalBlocker quiet(group_);
    if (QAbstractButton* button = group_->button(index)) {
        button->setChecked(true);
    }
}

// Returns -1 until a segment is selected; the constructor selects none.
int SegmentedChoice::selected() const {
    return group_->checkedId();
}

QAbstractButton* SegmentedChoice::segment(int index) const {
    return group_->button(index);
}

}  // namespace nelvo
