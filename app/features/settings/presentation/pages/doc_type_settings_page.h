#pragma once

#include "features/settings/presentation/controllers/doc_type_settings_page_controller.h"
#include "settings/domain/doc_type_settings.h"

#include <QCoroTask>
#include <QFrame>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;

namespace nelvo {

class NelvoButton;
class ProviderContainer;
class StoreDocumentCustomizationCard;
struct DocumentKindOption;

// One document kind on the page: its label and description, and the prefix field with its Save.
class DocTypeTile final : public QFrame {
    Q_OBJECT
public:
    DocTypeTile(const DocumentKindOption& option, const QString& label, const QString& description,
                std::function<QCoro::Task<void>(std::string)> onSave, QWidget* parent = nullptr);

    // The settings' prefix for this kind. The field takes it only when it differs from the last one
    // shown and from what the field holds, so unsaved typing survives changes of other kinds.
    void showPrefix(const QString& prefix);
    void save();

    const QString& label() const { return label_; }
    QLineEdit* field() const { return field_; }
    NelvoButton* saveButton() const { return saveButton_; }
    bool isSaving() const { return saving_; }

private:
    void refresh();

    QString label_;
    std::function<QCoro::Task<void>(std::string)> save_;
    QLineEdit* field_;
    NelvoButton* saveButton_;
    QString prefix_;
    bool hasPrefix_ = false;
    bool saving_ = false;
};

// The screen of "/settings/document-types": the number prefix of each document kind and, above
// them, the branding card of the signed-in store. Everything it changes is device-local; only the
// logo upload talks to the service.
class DocTypeSettingsPage final : public QWidget {
    Q_OBJECT
public:
    explicit DocTypeSettingsPage(ProviderContainer& container, QWidget* parent = nullptr);

    DocTypeTile* tile(std::string_view kind) const;
    const std::vector<DocTypeTile*>& tiles() const { return tiles_; }
    StoreDocumentCustomizationCard* customizationCard() const { return card_; }
    NelvoButton* resetButton() const { return reset_; }
    // Asks first; only a confirmed dialog resets prefixes and every store's branding.
    QCoro::Task<void> confirmAndReset();

private:
    void showSettings(const DocTypeSettings& settings);
    void showSession();

    DocTypeSettingsPageController controller_;
    std::vector<DocTypeTile*> tiles_;
    StoreDocumentCustomizationCard* card_;
    NelvoButton* reset_;
    DocTypeSettings settings_;
    std::optional<std::string> storeId_;
    QString storeLabel_;
};

}  // namespace nelvo
