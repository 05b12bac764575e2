/*
 * Builds two static pages from texts passed in: a scrollable card with title, description and
 * chip, and a centred notice with a button that runs a callback. Both are assembled completely in
 * their constructors and keep no members, so a change of text needs a new page. Widgets made
 * without a parent get one when they are added to a layout or scroll area.
 */
#include "shell/pages/feature_placeholder_page.h"

#include "design_system/display/insight_chip.h"
#include "design_system/display/nelvo_empty_state.h"
#include "design_system/theme/nelvo_text_style.h"
#include "shell/shell_icons.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nelvo {

namespace {

// Plain text format shows markup characters in a text as they are instead of interpreting them.
// The label has no parent yet, so the caller must add it to a layout.
QLabel* plainLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

FeaturePlaceholderPage::FeaturePlaceholderPage(const QString& title, const QString& description,
                                               const QString& chip, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("featurePlaceholderPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(24, 24, 24, 24);
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("card"));
    card->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 24, 24, 24);
    auto* titleLabel = plainLabel(title);
    titleLabel->setObjectName(QStringLiteral("placeholderTitle"));
    // Scaled from the label's own font, so the title keeps the inherited family and grows with the
    // base size.
    QFont font = scaledFont(titleLabel->font(), 1.6);
    font.setWeight(QFont::Bold);
    titleLabel->setFont(font);
    layout->addWidget(titleLabel);
    layout->addSpacing(10);
    auto* descriptionLabel = plainLabel(description);
    descriptionLabel->setObjectName(QStringLiteral("placeholderDescription"));
    layout->addWidget(descriptionLabel);
    layout->addSpacing(18);
    auto* chipLabel = new InsightChip(chip, InsightChipVariant::subtle);
    chipLabel->setObjectName(QStringLiteral("insightChipSubtle"));
    layout->addWidget(chipLabel, 0, Qt::AlignLeading);
    bodyLayout->addWidget(card);
    // Takes up the spare height, so the card stays at the top instead of stretching on a tall
    // page.
    bodyLayout->addStretch();
    scroll->setWidget(body);
}

AccessDeniedPage::AccessDeniedPage(const QString& title, const QString& message, const QString& backLabel,
                                   std::function<void()> onBack, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("accessDeniedPage"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    NelvoEmptyStateAction back{backLabel,
                               [onBack = std::move(onBack)] {
                                   // Calling an empty std::function throws, so a page made without
                                   // a callback has a button that does nothing.
                                   if (onBack) {
                                       onBack();
                                   }
                               },
                               shellIcon(QStringLiteral("arrow_back"))};
    auto* state = new NelvoEmptyState(shellIcon(QStringLiteral("block")), title, message, std::move(back));
    // The button can be null, so it is tested before being named.
    if (state->primaryButton()) {
        state->primaryButton()->setObjectName(QStringLiteral("accessDeniedBack"));
    }
    layout->addWidget(state, 0, Qt::AlignCenter);
    layout->addStretch();
}

}  // namespace nelvo
