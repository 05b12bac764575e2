#pragma once

#include "settings/domain/store_document_customization.h"

#include <QByteArray>
#include <QCoroTask>
#include <QFrame>
#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <map>
#include <string>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QVariantAnimation;

namespace nelvo {

class NelvoButton;
class PosThumbnailCache;
class ProgressRing;
class SecurityPanel;

// What the branding card hands back to its page: storing and clearing the store's entry, and
// uploading a logo (the stored logo's URL). `upload` is empty while there is no store to upload
// for, which leaves every logo control disabled.
struct StoreDocumentCustomizationOperations {
    std::function<QCoro::Task<void>(StoreDocumentCustomization)> save;
    std::function<QCoro::Task<void>()> clear;
    std::function<QCoro::Task<std::string>(QByteArray bytes, QString fileName)> upload;
    std::function<QCoro::Task<std::optional<QString>>(QWidget* parent)> pickImage;
};

// The logo file names the card takes from a drop: .png, .jpg, .jpeg, .webp, .gif and .svg, in any
// case.
bool isSupportedLogoFile(const QString& fileName);

// The preview box of the logo: the image at the URL, or a line saying there is none or that it
// cannot be shown; darkened under a progress ring while an upload runs.
class LogoPreview final : public QWidget {
    Q_OBJECT
public:
    enum class Shown { empty, loading, image, unavailable };

    LogoPreview(QUrl serviceBaseUrl, QWidget* parent = nullptr);
    void setUrl(const QString& url);
    void setUploading(bool uploading);
    Shown shown() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QUrl serviceBaseUrl_;
    QString url_;
    PosThumbnailCache* images_;
    ProgressRing* ring_;
    bool uploading_ = false;
};

// The logo panel: one tap target that starts picking and one drop target, highlighted while files
// hover over it. Beside its preview on wide panels, under it on narrow ones.
class LogoUploadPanel final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kSideBySideWidth = 560;

    LogoUploadPanel(QUrl serviceBaseUrl, QWidget* parent = nullptr);

    void setUrl(const QString& url);
    // `accepting` says whether taps, drops and the buttons do anything.
    void setState(bool accepting, bool uploading);
    void setOnPick(std::function<void()> onPick) { onPick_ = std::move(onPick); }
    void setOnDrop(std::function<void(const QList<QUrl>&)> onDrop) { onDrop_ = std::move(onDrop); }
    void setOnClear(std::function<void()> onClear) { onClear_ = std::move(onClear); }

    bool isDragging() const { return dragging_; }
    bool previewBesideDetails() const;
    LogoPreview* preview() const { return preview_; }
    NelvoButton* pickButton() const { return pick_; }
    QWidget* clearButton() const { return clear_; }
    QLabel* statusLine() const { return status_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setDragging(bool dragging);
    void refresh();

    LogoPreview* preview_;
    QBoxLayout* row_;
    QLabel* status_;
    QWidget* clear_;
    NelvoButton* pick_;
    QVariantAnimation* highlight_;
    QString url_;
    bool accepting_ = true;
    bool uploading_ = false;
    bool dragging_ = false;
    std::function<void()> onPick_;
    std::function<void(const QList<QUrl>&)> onDrop_;
    std::function<void()> onClear_;
};

// The card at the top of the document type settings page that edits the branding of the signed-in
// store's printed documents. It only edits: storing, clearing and uploading go through the
// operations its page gives it.
class StoreDocumentCustomizationCard final : public QWidget {
    Q_OBJECT
public:
    // The JSON keys of the eleven texts, in the order the fields stand.
    static const std::vector<std::string>& textKeys();

    StoreDocumentCustomizationCard(StoreDocumentCustomizationOperations operations, QUrl serviceBaseUrl,
                                   QWidget* parent = nullptr);

    // Refills every field when `customization` differs from the one shown last, so a rebuild with
    // the same value leaves unsaved typing alone.
    void showStore(const QString& storeLabel, const StoreDocumentCustomization& customization,
                   bool canUpload);

    // The fields as a customization: texts trimmed, blank ones absent.
    StoreDocumentCustomization currentCustomizationFromFields() const;

    void save();
    void clearOverrides();
    void pickAndUploadLogo();
    void handleLogoDrop(const QList<QUrl>& files);
    void uploadLogoFile(QByteArray bytes, QString fileName);

    bool isSaving() const { return saving_; }
    bool isUploading() const { return uploading_; }
    QString fieldText(const std::string& key) const;
    void setFieldText(const std::string& key, const QString& text);
    QWidget* field(const std::string& key) const;
    QString logoUrl() const { return logoUrl_; }
    QCheckBox* brandingSwitch() const { return branding_; }
    NelvoButton* saveButton() const { return save_; }
    NelvoButton* clearButton() const { return clear_; }
    LogoUploadPanel* logoPanel() const { return logo_; }

private:
    struct Snapshot {
        bool useStoreBranding = true;
        bool showPoweredBy = true;
        QString logoUrl;
        std::map<std::string, QString> texts;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot& snapshot);
    void syncFromCustomization(const StoreDocumentCustomization& customization);
    void setLogoUrl(const QString& url);
    void refreshEnabling();
    QCoro::Task<void> runUpload(QByteArray bytes, QString fileName);

    StoreDocumentCustomizationOperations operations_;
    SecurityPanel* panel_;
    QCheckBox* branding_;
    LogoUploadPanel* logo_;
    NelvoButton* clear_;
    NelvoButton* save_;
    std::map<std::string, QWidget*> fields_;
    QString storeLabel_;
    StoreDocumentCustomization shown_;
    bool hasShown_ = false;
    bool showPoweredBy_ = true;
    QString logoUrl_;
    bool canUpload_ = false;
    bool saving_ = false;
    bool uploading_ = false;
};

}  // namespace nelvo
