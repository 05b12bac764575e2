/*
 * Builds one device card: a wrapping row of chips and a column of text lines go into a body
 * widget, which a SecurityPanel frames with the title, subtitle and menu. Everything is worked out
 * once in the constructor from the device and snapshot passed in, so a changed alias or trust mark
 * needs a new card. The accessors read the texts back from the built widgets, not from the device.
 */
#include "features/security/presentation/security_device_card.h"

#include "design_system/display/insight_chip.h"
#include "design_system/display/nelvo_text.h"
#include "design_system/display/wrap_layout.h"
#include "design_system/icons/nelvo_icons.h"
#include "features/security/domain/security_snapshot.h"
#include "features/security/presentation/security_panel.h"
#include "features/security/presentation/security_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/localizations_of.h"

#include <QLabel>
#include <QVBoxLayout>

namespace nelvo {

SecurityDeviceCard::SecurityDeviceCard(const DeviceSnapshot& device, const SecuritySnapshot& snapshot,
                                       QWidget* menu, QWidget* actions, QWidget* parent)
    : QWidget(parent), device_(device) {
    setObjectName(QStringLiteral("securityDeviceCard"));
    const AppLocalizations& texts = localizationsOf(parent ? parent : this);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Chips and lines get separate holder widgets so that chipLabels() and lines() can search one
    // of them without picking up labels from the other, the panel header or the actions.
    chips_ = new QWidget(body);
    auto* wrap = new WrapLayout(chips_, 8, 8);
    if (device.isCurrent) {
        wrap->addWidget(new InsightChip(texts.securityCurrent(), InsightChipVariant::success, {}, chips_));
    }
    // The trust chip is added in either case, so a device that is not the current one and has no
    // version shows one chip. The current device with a version shows three, in the order current,
    // trust, version.
    wrap->addWidget(new InsightChip(
        snapshot.isDeviceTrusted(device) ? texts.securityStatusTrusted() : texts.securityStatusUntrusted(),
        InsightChipVariant::subtle, {}, chips_));
    if (device.appVersion && !device.appVersion->empty()) {
        wrap->addWidget(
            new InsightChip(texts.securityAppVersionValue(QString::fromStdString(*device.appVersion)),
                            InsightChipVariant::subtle, {}, chips_));
    }
    column->addWidget(chips_);
    lines_ = new QWidget(body);
    auto* lineColumn = new QVBoxLayout(lines_);
    lineColumn->setContentsMargins(0, 0, 0, 0);
    lineColumn->setSpacing(4);
    for (const QString& text :
         {texts.securityLastLoginValue(formatSecurityDateTime(texts, device.lastLoginAt)),
          texts.securityLastActiveValue(formatSecurityDateTime(texts, device.lastSeenAt)),
          texts.securityLocationPlaceholder()}) {
        auto* label = NelvoText::label(text, NelvoTextStyle::bodyMedium, lines_);
        NelvoText::setTone(label, NelvoTextTone::secondary);
        label->setWordWrap(true);
        lineColumn->addWidget(label);
    }
    column->addWidget(lines_);
    // Making the body its parent ties the lifetime of the actions to the card's content; null
    // simply leaves the row out.
    if (actions) {
        actions->setParent(body);
        column->addWidget(actions);
    }
    // A missing model and an empty one both fall back to the app code. For platform "linux"
    // without a model, the subtitle is formed from "LINUX" and the app code.
    const std::string model =
        device.deviceModel && !device.deviceModel->empty() ? *device.deviceModel : device.appCode;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    panel_ = new SecurityPanel(QString::fromStdString(snapshot.deviceLabel(device)),
                               texts.securityValueValue(QString::fromStdString(device.platform).toUpper(),
                                                        QString::fromStdString(model)),
                               nelvoIcon(NelvoIconName::devices), body, menu);
    outer->addWidget(panel_);
}

QString SecurityDeviceCard::title() const {
    return panel_->title();
}

QString SecurityDeviceCard::subtitle() const {
    return panel_->subtitle();
}

QStringList SecurityDeviceCard::chipLabels() const {
    QStringList labels;
    for (auto* chip : chips_->findChildren<InsightChip*>()) {
        labels.push_back(chip->label());
    }
    return labels;
}

QStringList SecurityDeviceCard::lines() const {
    QStringList texts;
    for (auto* label : lines_->findChildren<QLabel*>()) {
        texts.push_back(label->text());
    }
    return texts;
}

}  // namespace nelvo
