#pragma once

#include "features/barcodes/domain/barcode_manager_item.h"
#include "features/barcodes/domain/pos_barcode_generation_rule.h"
#include "features/barcodes/domain/pos_barcode_label_template.h"
#include "features/barcodes/domain/pos_barcode_resolution.h"
#include "features/barcodes/presentation/components/barcode_card_parts.h"
#include "features/products/products.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nelvo {

class AppLocalizations;

// The texts the cards show, apart from the cards so each can be checked on its own.
struct BarcodeStatus {
    QString label;
    BarcodeTone tone;
};
BarcodeStatus barcodeRecordStatus(const AppLocalizations& texts, const PosBarcode& barcode);
BarcodeStatus activeStatus(const AppLocalizations& texts, bool active);
// 12 -> "12", 2.5 -> "2.50".
QString packagingBaseQuantityText(double quantity);
// The template's chips: paper size ("58×32 mm"), resolution ("203 DPI") and grid ("2×3"), each only
// when its values are set.
QStringList labelTemplateChips(const PosBarcodeLabelTemplate& labelTemplate);
// "Prefix P • Length 8 • Step 1 • Suffix S", prefix and suffix only when set.
QString barcodeRuleSummary(const AppLocalizations& texts, const PosBarcodeGenerationRule& rule);

// Cards take their actions as ready controls; they call nothing themselves.
class BarcodeRecordCard final : public BarcodeCardFrame {
    Q_OBJECT
public:
    BarcodeRecordCard(const BarcodeManagerItem& item, const QList<QWidget*>& actions,
                      QWidget* parent = nullptr);
};

class PackagingLevelCard final : public BarcodeCardFrame {
    Q_OBJECT
public:
    PackagingLevelCard(const PosPackagingLevel& level, const std::optional<PosUnit>& unit,
                       const QList<QWidget*>& actions, QWidget* parent = nullptr);
};

class BarcodeRuleCard final : public BarcodeCardFrame {
    Q_OBJECT
public:
    BarcodeRuleCard(const PosBarcodeGenerationRule& rule, const QList<QWidget*>& actions,
                    QWidget* parent = nullptr);
};

class BarcodeLabelTemplateCard final : public BarcodeCardFrame {
    Q_OBJECT
public:
    BarcodeLabelTemplateCard(const PosBarcodeLabelTemplate& labelTemplate, const QList<QWidget*>& actions,
                             QWidget* parent = nullptr);
};

class BarcodeResolutionCard final : public BarcodeCardFrame {
    Q_OBJECT
public:
    explicit BarcodeResolutionCard(const PosBarcodeResolution& resolution, QWidget* parent = nullptr);
};

// A titled section with trailing actions over a body.
class BarcodeSectionCard final : public BarcodeCardFrame {
    Q_OBJECT
public:
    BarcodeSectionCard(const QString& title, const QString& subtitle, QWidget* body,
                       const QList<QWidget*>& actions, QWidget* parent = nullptr);
};

}  // namespace nelvo
