/*
 * Paints and lays out the progress side of the registration wizard: a wordmark, two texts and a
 * rail of three numbered step tiles. The pane owns the tiles and passes titles and the current
 * step down to them; each tile keeps its own state and draws itself from it. Positions are worked
 * out for left-to-right layouts and then mirrored, so both reading directions share the same
 * arithmetic.
 */
#include "features/auth/presentation/registration/registration_summary_pane.h"

#include "design_system/display/brand_images.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace nelvo {

namespace {

constexpr QRgb kBrand = 0xFF2F5BFF;
constexpr QRgb kCompleted = 0xFF22C55E;
constexpr int kCircleRadius = 16;
constexpr int kTitleGap = 12;

}  // namespace

// The index counts from 0 and is the tile's place in the rail; the circle shows it plus one.
RegistrationStepRailTile::RegistrationStepRailTile(int index, QWidget* parent)
    : QWidget(parent), index_(index) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setObjectName(QStringLiteral("registrationStepRailTile%1").arg(index));
}

void RegistrationStepRailTile::setTitle(const QString& title) {
    title_ = title;
    update();
}

// Repaints on a real change, so setCurrentStep can pass a state to all the tiles each time at
// little cost.
void RegistrationStepRailTile::setState(registration_layout::StepRailState state) {
    if (state_ != state) {
        state_ = state;
        update();
    }
}

// Measured at weight 700, the heaviest that paintEvent uses, so the hint stays the same when the
// tile becomes current. A title 100 pixels wide gives 32 + 12 + 100 + 8 = 152 by 36.
QSize RegistrationStepRailTile::sizeHint() const {
    const QFontMetrics metrics(nelvoFont(15, 700));
    return QSize(2 * kCircleRadius + kTitleGap + metrics.horizontalAdvance(title_) + 8,
                 2 * kCircleRadius + 4);
}

void RegistrationStepRailTile::paintEvent(QPaintEvent* /*event*/) {
    using registration_layout::StepRailState;
    const NelvoTheme& theme = NelvoTheme::current();
    const QRgb secondary = theme.tokens.textSecondary;
    // These are the colours of a step still to come; the branches below replace them for the other
    // two states.
    QRgb circle = withOpacity(secondary, 0.12);
    QRgb number = secondary;
    QRgb titleColor = secondary;
    int weight = 500;
    if (state_ == StepRailState::current) {
        circle = kBrand;
        number = nelvo_colors::kWhite;
        titleColor = kBrand;
        weight = 700;
    } else if (state_ == StepRailState::completed) {
        circle = kCompleted;
        number = kBrand;
        titleColor = kBrand;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int diameter = 2 * kCircleRadius;
    const QRect circleLtr(0, (height() - diameter) / 2, diameter, diameter);
    // In a right-to-left tile 200 wide, the circle moves from x 0 to x 168, and the title area
    // from x 44 to x 0.
    const QRect circleRect = QStyle::visualRect(layoutDirection(), rect(), circleLtr);
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(circle));
    p.drawEllipse(circleRect);
    QFont numberFont = nelvoFont(13, 700);
    p.setFont(numberFont);
    p.setPen(toQColor(number));
    p.drawText(circleRect, Qt::AlignCenter, QString::number(index_ + 1));
    const QRect titleLtr(diameter + kTitleGap, 0, width() - diameter - kTitleGap, height());
    const QRect titleRect = QStyle::visualRect(layoutDirection(), rect(), titleLtr);
    const QFont titleFont = nelvoFont(15, weight);
    p.setFont(titleFont);
    p.setPen(toQColor(titleColor));
    // The title is shortened with the same font it is drawn in, since a bold title needs more room
    // than a regular one.
    p.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeading,
               QFontMetrics(titleFont).elidedText(title_, Qt::ElideRight, titleRect.width()));
}

RegistrationSummaryPane::RegistrationSummaryPane(QWidget* parent)
    : QWidget(parent),
      wordmark_(new BrandWordmark(QStringLiteral("en"), 40)),
      headline_(NelvoText::label({}, NelvoTextStyle::headlineSmall)),
      subtitle_(NelvoText::label({}, NelvoTextStyle::bodyMedium)) {
    setObjectName(QStringLiteral("registrationSummaryPane"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 28, 28, 28);
    layout->setSpacing(0);
    wordmark_->setFixedWidth(150);
    layout->addWidget(wordmark_, 0, Qt::AlignLeading);
    layout->addSpacing(24);
    headline_->setWordWrap(true);
    layout->addWidget(headline_);
    layout->addSpacing(8);
    subtitle_->setWordWrap(true);
    NelvoText::setTone(subtitle_, NelvoTextTone::secondary);
    layout->addWidget(subtitle_);
    layout->addSpacing(20);
    rail_ = new QBoxLayout(QBoxLayout::TopToBottom);
    rail_->setSpacing(10);
    // tiles_ is filled in step order, because setTexts and setCurrentStep match tiles to steps by
    // position. The tiles get the pane as parent when the rail joins the layout below.
    for (int i = 0; i < 3; ++i) {
        auto* tile = new RegistrationStepRailTile(i);
        tiles_.push_back(tile);
        rail_->addWidget(tile);
    }
    layout->addLayout(rail_);
    layout->addStretch();
    layout_ = layout;
    // Gives the tiles a state that fits the first step before any caller sets one.
    setCurrentStep(0);
}

void RegistrationSummaryPane::setLanguageCode(const QString& languageCode) {
    wordmark_->setLanguageCode(languageCode);
    // The height depends on the language's wordmark at width 150, the same width the constructor
    // fixes; change both together.
    wordmark_->setFixedHeight(brandWordmarkHeightForWidth(languageCode, 150));
}

void RegistrationSummaryPane::setTexts(const QString& headline, const QString& subtitle,
                                       const std::vector<QString>& stepTitles) {
    headline_->setText(headline);
    subtitle_->setText(subtitle);
    // Stops at the shorter of the two lists: with two titles the third tile keeps the title it
    // had.
    for (std::size_t i = 0; i < tiles_.size() && i < stepTitles.size(); ++i) {
        tiles_[i]->setTitle(stepTitles[i]);
    }
}

// Recomputes all tiles from the step number, so moving back or jumping ahead needs no record of
// the previous step.
void RegistrationSummaryPane::setCurrentStep(int step) {
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        tiles_[i]->setState(registration_layout::stepRailState(static_cast<int>(i), step));
    }
}

void RegistrationSummaryPane::setBesideForm(bool beside) {
    beside_ = beside;
    // Above the form the pane is short, so the rail runs across it.
    rail_->setDirection(beside ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // The column values repeat those set in the constructor, which match the initial beside_ of
    // true.
    rail_->setSpacing(beside ? 10 : 24);
    layout_->setContentsMargins(beside ? 28 : 24, beside ? 28 : 18, beside ? 28 : 24, beside ? 28 : 18);
    update();
}

void RegistrationSummaryPane::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    p.fillRect(rect(), toQColor(withOpacity(kBrand, 0.08)));
    // Without a pen the rectangles below stay exactly one pixel thick; an outline would widen
    // them.
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(tokens.border));
    if (beside_) {
        // In a pane 300 wide the line is at x 299, or at x 0 when the layout runs right to left.
        const QRect endLtr(width() - 1, 0, 1, height());
        p.drawRect(QStyle::visualRect(layoutDirection(), rect(), endLtr));
    } else {
        p.drawRect(QRect(0, height() - 1, width(), 1));
    }
}

}  // namespace nelvo
