/*
 * Lays out one session as a panel holding a row of chips above a column of text lines. All of it
 * is built in the constructor from the record passed in, and nothing updates it afterwards, so a
 * changed session needs a new card. chipLabels and lines read the finished widgets back, which
 * means they report what is shown and not what the record holds.
 */
#include "features/security/presentation/security_session_card.h"

#include "design_system/display/insight_chip.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "features/security/presentation/security_panel.h"
#include "features/security/presentation/security_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"
#include "shell/shell_icons.h"

#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

// The record is copied into session_, so the card does not depend on the caller's object living
// on.
SecuritySessionCard::SecuritySessionCard(const SessionRecordSnapshot& session, const QString& title,
                                         const QString& subtitle, QWidget* action, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("securitySessionCard"));
    const AppLocalizations& texts = localizationsOf(parent ? parent : this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    chips_ = new QWidget(body);
    auto* wrap = new WrapLayout(chips_, 8, 8);
    const auto chip = [&](const QString& label, InsightChipVariant variant) {
        wrap->addWidget(new InsightChip(label, variant, {}, chips_));
    };
    // A session without a device still gets its first two chips, with fallback texts in place of
    // the name and the platform.
    chip(session.device ? QString::fromStdString(session.device->deviceName) : texts.securityUnknownDevice(),
         InsightChipVariant::subtle);
    // The platform is shown in capitals, so "ios" reads "IOS"; the fallback text keeps its own
    // case.
    chip(session.device ? QString::fromStdString(session.device->platform).toUpper()
                        : texts.securitySessionFallbackLabel(),
         InsightChipVariant::subtle);
    // The two flags are tested separately, so a session can carry both chips, one or neither.
    if (session.isCurrent) {
        chip(texts.securityCurrent(), InsightChipVariant::success);
    }
    if (session.isImpersonated) {
        chip(texts.securityStatusImpersonated(), InsightChipVariant::warning);
    }
    column->addWidget(chips_);

    lines_ = new QWidget(body);
    auto* lineColumn = new QVBoxLayout(lines_);
    lineColumn->setContentsMargins(0, 0, 0, 0);
    lineColumn->setSpacing(4);
    const auto line = [&](const QString& text) {
        auto* label = NelvoText::label(text, NelvoTextStyle::bodyMedium, lines_);
        NelvoText::setTone(label, NelvoTextTone::secondary);
        label->setWordWrap(true);
        lineColumn->addWidget(label);
    };
    line(texts.securityStatusValue(securitySessionStatusLabel(texts, session.status)));
    // The last activity is preferred and the start time stands in for it. A session started at
    // 9:00 with no recorded activity shows 9:00 as last active; with neither time the line is left
    // out.
    if (const auto& active = session.lastActivityAt ? session.lastActivityAt : session.startedAt) {
        line(texts.securityLastActiveValue(formatSecurityDateTime(texts, active)));
    }
    // No expiry means no line, so lines() returns between one and three entries, the status first.
    if (session.expiresAt) {
        line(texts.securityExpiresValue(formatSecurityDateTime(texts, session.expiresAt)));
    }
    column->addWidget(lines_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The panel receives the caller's action widget as it is, including null when there is none.
    panel_ = new SecurityPanel(title, subtitle, shellIcon(QStringLiteral("history")), body, action);
    outer->addWidget(panel_);
}

QStringList SecuritySessionCard::chipLabels() const {
    QStringList labels;
    for (auto* chip : chips_->findChildren<InsightChip*>()) {
        labels.push_back(chip->label());
    }
    return labels;
}

QStringList SecuritySessionCard::lines() const {
    QStringList texts;
    // Each line is a direct child of lines_, created in display order, and findChildren keeps that
    // order.
    for (auto* label : lines_->findChildren<QLabel*>()) {
        texts.push_back(label->text());
    }
    return texts;
}

}  // namespace nelvo
