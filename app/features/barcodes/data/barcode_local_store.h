#pragma once

#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "database/core/app_database.h"
#include "database/tables/pos_barcode_generation_rule_entries.h"
#include "database/tables/pos_barcode_label_template_entries.h"
#include "features/barcodes/domain/pos_barcode_generation_rule.h"
#include "features/barcodes/domain/pos_barcode_label_template.h"
#include "features/barcodes/domain/pos_barcode_resolution.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

struct PosProduct;

// The store's barcode rules and label templates, and the look-up of a scanned code in the barcode
// index that the catalogue's product writes keep. Every write is one job of the database's
// serialized write queue; a replace is one transaction.
class BarcodeLocalStore {
public:
    explicit BarcodeLocalStore(std::shared_ptr<AppDatabase> database,
                               const Clock& clock = SystemClock::shared());

    const std::shared_ptr<AppDatabase>& database() const { return database_; }

    // The code looked up in the store's active barcode rows. Rows that name the same product,
    // variant, unit and packaging level are one match, however many entries carry the code.
    QCoro::Task<PosBarcodeResolution> resolveBarcode(std::string barcode, std::optional<std::string> branchId,
                                                     std::string storeId);

    // The store's rules (or templates) replaced in one transaction; other stores keep theirs.
    QCoro::Task<void> replaceBarcodeGenerationRules(std::vector<PosBarcodeGenerationRule> rules,
                                                    std::string storeId);
    QCoro::Task<void> replaceBarcodeLabelTemplates(std::string storeId,
                                                   std::vector<PosBarcodeLabelTemplate> templates);
    // The store's rules (or templates), default ones first, then by name; archived and inactive
    // ones included. A stored JSON column that is not an object fails the read.
    QCoro::Task<std::vector<PosBarcodeGenerationRule>> readBarcodeGenerationRules(std::string storeId);
    QCoro::Task<std::vector<PosBarcodeLabelTemplate>> readBarcodeLabelTemplates(std::string storeId);
    // The row of the rule (or template) with its id replaced, marked synced now.
    QCoro::Task<void> upsertBarcodeGenerationRule(PosBarcodeGenerationRule rule);
    QCoro::Task<void> upsertBarcodeLabelTemplate(PosBarcodeLabelTemplate labelTemplate);

    db::PosBarcodeGenerationRuleEntriesCompanion barcodeGenerationRuleToCompanion(
        const PosBarcodeGenerationRule& rule) const;
    db::PosBarcodeLabelTemplateEntriesCompanion barcodeLabelTemplateToCompanion(
        const PosBarcodeLabelTemplate& labelTemplate) const;

    // Whether a product found locally may be sold in the branch: active and sellable, and, when a
    // branch is given and the product has branch settings, an active and sellable entry for it.
    static bool isProductLocallyResolvable(const PosProduct& product,
                                           const std::optional<std::string>& branchId);

private:
    DateTime now() const { return DateTime::now(clock_); }

    std::shared_ptr<AppDatabase> database_;
    const Clock& clock_;
};

}  // namespace nelvo
