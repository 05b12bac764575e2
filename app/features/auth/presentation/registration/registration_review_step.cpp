/*
 * Shows the review sections as a vertical stack of framed grids. The step keeps a copy of the
 * sections it last showed and compares new ones with it, so repeated calls with equal content
 * leave the widgets alone. Any difference rebuilds the whole stack, which makes pointers to the
 * former labels invalid.
 */
#include "features/auth/presentation/registration/registration_review_step.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/painting/card_painter.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// Each section has its own grid, so a shared fixed width is what lines up the value columns from
// one frame to the next.
constexpr int kLabelColumnWidth = 140;

// A section's frame, drawn in the current theme's border colour.
class ReviewSectionFrame final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        // The theme is read at each paint, so a repaint after a theme change picks up the new
        // border colour.
        const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
        QPainter p(this);
        paintCard(p, QRectF(rect()), {Qt::transparent, toQColor(tokens.border), 14});
    }
};

}  // namespace

RegistrationReviewStep::RegistrationReviewStep(QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("review"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(14);
}

void RegistrationReviewStep::setSections(const std::vector<RegistrationReviewSection>& sections) {
    // Labels are compared too, so a language change rebuilds. The count test lets the first call
    // through even when it passes an empty list, which equals the initial sections_.
    if (sections == sections_ && layout_->count() > 0) {
        return;
    }
    sections_ = sections;
    while (QLayoutItem* item = layout_->takeAt(0)) {
        // takeAt hands over the item but not its widget, so both are deleted; the frame takes its
        // grid and labels with it. The trailing stretch has no widget.
        if (QWidget* widget = item->widget()) {
            delete widget;
        }
        delete item;
    }
    for (const RegistrationReviewSection& section : sections_) {
        auto* frame = new ReviewSectionFrame;
        auto* grid = new QGridLayout(frame);
        grid->setContentsMargins(16, 14, 16, 14);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(8);
        grid->addWidget(NelvoText::label(section.title, NelvoTextStyle::titleSmall), 0, 0, 1, 2);
        // Row 0 holds the title across both columns, so entries start at 1.
        int row = 1;
        for (const RegistrationReviewRow& entry : section.rows) {
            auto* label = NelvoText::label(entry.label, NelvoTextStyle::bodyMedium);
            NelvoText::setTone(label, NelvoTextTone::secondary);
            label->setFixedWidth(kLabelColumnWidth);
            label->setWordWrap(true);
            auto* value = NelvoText::label(entry.value, NelvoTextStyle::bodyMedium);
            value->setWordWrap(true);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            grid->addWidget(label, row, 0, Qt::AlignTop);
            grid->addWidget(value, row, 1, Qt::AlignTop);
            ++row;
        }
        grid->setColumnStretch(1, 1);
        layout_->addWidget(frame);
    }
    // The stretch takes spare height, which keeps the frames together at the top.
    layout_->addStretch();
}

}  // namespace nelvo
