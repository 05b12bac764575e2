/*
 * Builds the top row of an analytics page from a spec and hands back its parts, so that a page can
 * add to them afterwards. The look decides the frame and its spacing, then the titles and the
 * refresh button are laid out the same way for every look. The widgets belong to the frame, and
 * the returned struct merely points at them, so its pointers are valid as long as the frame lives.
 */
#include "features/analytics/presentation/widgets/analytics_page_header.h"

#include "design_system/display/nelvo_text.h"
#include "features/analytics/presentation/widgets/analytics_ui_kit.h"
#include "features/analytics/presentation/widgets/spinning_refresh_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

// Looks up the button's place on each call, so widgets keep the order they were added in: A then B
// gives titles, A, B, refresh.
void AnalyticsPageHeader::insertTrailing(QWidget* widget) const {
    row->insertWidget(row->indexOf(refresh), widget);
}

AnalyticsPageHeader analyticsPageHeader(const AnalyticsPageHeaderSpec& spec, QWidget* parent) {
    AnalyticsPageHeader header;
    QFrame* frame = nullptr;
    switch (spec.look) {
        case AnalyticsHeaderLook::card:
            frame = analyticsCard(spec.name, parent, 20);
            break;
        case AnalyticsHeaderLook::gradient:
            frame = new QFrame(parent);
            frame->setObjectName(spec.name);
            // The object name in the selector keeps the gradient off child widgets, while labels
            // inside the frame turn white.
            frame->setStyleSheet(
                QStringLiteral(
                    "QFrame#%1{border-radius:20px;background:qlineargradient(x1:0,y1:0,x2:1,y2:1,"
                    "stop:0 #2F5BFF,stop:0.5 #6B4EFF,stop:1 #A24BFF);} QFrame#%1 QLabel{color:white;}")
                    .arg(spec.name));
            break;
        case AnalyticsHeaderLook::plain:
            frame = new QFrame(parent);
            frame->setObjectName(spec.name);
            break;
    }
    header.frame = frame;
    const bool boxed = spec.look != AnalyticsHeaderLook::plain;
    header.row = new QHBoxLayout(frame);
    if (boxed) {
        header.row->setContentsMargins(20, 16, 16, 16);
    } else {
        header.row->setContentsMargins(0, 0, 0, 0);
    }
    header.row->setSpacing(12);
    header.titles = new QVBoxLayout;
    header.titles->setSpacing(boxed ? 6 : 2);
    header.title = analyticsTitle(spec.title, frame, true);
    header.title->setMinimumWidth(80);
    header.titles->addWidget(header.title);
    if (!spec.subtitle.isEmpty()) {
        auto* subtitle = NelvoText::label(spec.subtitle, NelvoTextStyle::bodyMedium, frame);
        subtitle->setWordWrap(true);
        NelvoText::setTone(subtitle, NelvoTextTone::secondary);
        header.titles->addWidget(subtitle);
    }
    // The stretch of 1 gives the titles all spare width, which pushes the refresh button to the
    // end edge.
    header.row->addLayout(header.titles, 1);
    if (spec.spinning) {
        // Both pointers name the same button: `refresh` serves callers that take either kind,
        // `spinner` those that turn it.
        header.spinner = new SpinningRefreshButton(spec.refreshName, spec.refreshTooltip, frame);
        header.spinner->setOnGradient(spec.look == AnalyticsHeaderLook::gradient);
        header.refresh = header.spinner;
    } else {
        header.refresh =
            analyticsIconButton(spec.refreshName, NelvoIconName::refresh, spec.refreshTooltip, frame);
    }
    header.row->addWidget(header.refresh, 0, boxed ? Qt::AlignVCenter : Qt::AlignTop);
    return header;
}

}  // namespace nelvo
