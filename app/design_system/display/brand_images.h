#pragma once

#include <QString>
#include <QWidget>

namespace nelvo {

// Resource paths of the brand images.
QString brandWordmarkAsset(const QString& languageCode);  // the Arabic artwork only for "ar"
// The height of the wordmark of a language drawn `width` wide at its artwork's proportions.
int brandWordmarkHeightForWidth(const QString& languageCode, int width);
QString brandMarkAsset();

// The brand wordmark at a height, fitted inside its box without cropping.
class BrandWordmark final : public QWidget {
    Q_OBJECT

public:
    BrandWordmark(const QString& languageCode, int height, QWidget* parent = nullptr);
    // The wordmark `width` wide, as tall as its artwork asks.
    static BrandWordmark* withWidth(const QString& languageCode, int width, QWidget* parent = nullptr);
    void setLanguageCode(const QString& languageCode);
    const QString& assetPath() const { return asset_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString asset_;
    int height_;
};

// The brand mark, a square of `size`, fitted without cropping.
class BrandMarkIcon final : public QWidget {
    Q_OBJECT

public:
    explicit BrandMarkIcon(int size, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(size_, size_); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int size_;
};

}  // namespace nelvo
