/*
 * Builds the frame of a dialog from top to bottom as its Look asks, ending with the column that
 * callers fill. Escape, the close button and finish() all end in reject(), which one flag can hold
 * back; finish() lifts that flag first. The free functions put a widget on a plain sheet, make the
 * transparent scroll area that the constructor uses too, and find the sheet around a widget.
 */
#include "design_system/overlay/nelvo_sheet.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/start_alignment.h"
#include "design_system/icons/nelvo_icons.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/painting/icon_painting.h"
#include "design_system/texts/design_system_texts.h"
#include "design_system/theme/nelvo_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace nelvo {

NelvoSheet::NelvoSheet(const QString& title, QWidget* parent) : NelvoSheet(title, Look{}, parent) {}

NelvoSheet::NelvoSheet(const QString& title, Look look, QWidget* parent) : QDialog(parent) {
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(look.margins);
    outer->setSpacing(8);
    if (look.handle) {
        const NelvoTheme& theme = NelvoTheme::current();
        auto* handle = new QWidget(this);
        handle->setObjectName(QStringLiteral("nelvoSheetHandle"));
        handle->setFixedSize(40, 4);
        handle->setAttribute(Qt::WA_StyledBackground, true);
        handle->setStyleSheet(
            QStringLiteral("#nelvoSheetHandle{background:%1;border-radius:2px;}")
                .arg(QColor::fromRgba(theme.colorScheme.outlineVariant).name(QColor::HexArgb)));
        outer->addWidget(handle, 0, Qt::AlignHCenter);
    }
    auto* header = new QHBoxLayout;
    // The label is made even for an empty title, so titleLabel() is never null; it is then only
    // hidden.
    title_ = NelvoText::label(title, NelvoTextStyle::titleLarge, this);
    title_->setObjectName(QStringLiteral("nelvoSheetTitle"));
    keepStartAligned(title_);
    QFont bold = title_->font();
    bold.setWeight(QFont::Bold);
    title_->setFont(bold);
    title_->setVisible(!title.isEmpty());
    header->addWidget(title_, 1);
    // Keeps the close button at the end when a sheet hides its title for a header of its own.
    header->addStretch(0);
    if (look.closeButton) {
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("nelvoSheetClose"));
        close->setAccessibleName(DesignSystemTexts::forContext(parent).commonClose);
        close->setIcon(tintedIcon(nelvoIcon(NelvoIconName::close),
                                  QColor::fromRgba(NelvoTheme::current().tokens.textPrimary), QSize(20, 20)));
        close->setAutoRaise(true);
        connect(close, &QToolButton::clicked, this, &NelvoSheet::finish);
        header->addWidget(close);
    }
    if (!title.isEmpty() || look.closeButton) {
        outer->addLayout(header);
    } else {
        title_->hide();
        // The row was not added to any layout, so nothing else would delete it. The title label
        // survives, as it belongs to the sheet and not to the row.
        delete header;
    }
    if (!look.scrolls) {
        column_ = new QVBoxLayout;
        column_->setContentsMargins(0, 0, 0, 0);
        column_->setSpacing(look.spacing);
        outer->addLayout(column_, 1);
        return;
    }
    QScrollArea* scroll = sheetScrollArea(this);
    scroll->setObjectName(QStringLiteral("nelvoSheetScroll"));
    auto* body = new QWidget(scroll);
    column_ = new QVBoxLayout(body);
    column_->setContentsMargins(0, 0, 8, 0);
    column_->setSpacing(look.spacing);
    // The body has its layout before it is handed over: QScrollArea needs that order to show the
    // widget.
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
}

// The stretch pushes the button to the foot when the content is short. Whatever is added to the
// column afterwards lands beneath the button, so call this once the content is in.
NelvoButton* NelvoSheet::addMainButton(const QString& label) {
    mainLabel_ = label;
    main_ = new NelvoButton(label, NelvoButtonVariant::primary, NelvoButtonSize::lg, this);
    main_->setObjectName(QStringLiteral("nelvoSheetMainButton"));
    column_->addStretch(1);
    column_->addWidget(main_);
    return main_;
}

// Leaving the busy state writes back the label given to addMainButton(), so a text set on the
// button directly in the meantime is lost. Without a main button only the flag changes.
void NelvoSheet::setBusy(bool busy) {
    busy_ = busy;
    if (!main_) {
        return;
    }
    main_->setEnabled(!busy);
    main_->setText(busy ? DesignSystemTexts::forContext(this).commonSaving : mainLabel_);
}

void NelvoSheet::finish() {
    // Must come before reject(), which does nothing while the flag is false.
    dismissible_ = true;
    reject();
}

// QDialog sends both Escape and a close request through here, so this one check covers them.
// accept() and done() do not pass it and close the sheet even while it is not dismissible.
void NelvoSheet::reject() {
    if (dismissible_) {
        QDialog::reject();
    }
}

NelvoSheet* showContentSheet(QWidget* context, QWidget* content, int maxWidth) {
    auto* sheet = new NelvoSheet(QString(), NelvoSheet::Look::plain());
    sheet->setObjectName(QStringLiteral("nelvoContentSheet"));
    // Adding the content makes it a child of the sheet. Without a context showInWindow() deletes
    // the sheet and the content with it, so after a nullptr the caller must not use the content
    // again.
    sheet->column()->addWidget(content);
    return showInWindow(context, sheet, InWindowPlacement::sheet(maxWidth).dismissedByPressBeside());
}

QScrollArea* sheetScrollArea(QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The second selector reaches the widget set on the area, which is a child of the viewport,
    // itself a child of the area.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { "
                       "background: transparent; }"));
    return scroll;
}

// The search starts at the widget itself, so a sheet is its own answer, and of nested sheets the
// innermost is found.
NelvoSheet* sheetHolding(QWidget* widget) {
    for (QWidget* at = widget; at; at = at->parentWidget()) {
        if (auto* sheet = qobject_cast<NelvoSheet*>(at)) {
            return sheet;
        }
    }
    return nullptr;
}

}  // namespace nelvo
