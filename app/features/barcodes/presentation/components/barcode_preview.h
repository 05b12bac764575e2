#pragma once

#include "services/pdf/pdf_symbols.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace nelvo {

// What a preview draws for a value: bars, the value as text when its symbology cannot hold it, or
// the placeholder for a blank value.
struct BarcodePreviewContent {
    QString value;  // trimmed
    std::optional<pdf::BarcodeSymbol> symbol;

    static BarcodePreviewContent of(const QString& value, const QString& type);
    bool isBlank() const { return value.isEmpty(); }
};

struct BarcodePreviewColors {
    QColor ink;
    QColor frame;
    QColor border;
    QColor muted;
    static BarcodePreviewColors current();
};

// The drawn symbol's width for a preview height: four times the height, at least 160.
int barcodePreviewWidth(int height);
// The frame with the symbol (or the text, or the placeholder) centred in it. Codes read left to
// right in every language.
void paintBarcodePreview(QPainter& painter, const QRectF& frame, const BarcodePreviewContent& content,
                         int height, bool showText, const QString& placeholder,
                         const BarcodePreviewColors& colors);

// A barcode drawn in its symbology, as the barcode cards and the scan tester show it.
class BarcodePreview final : public QWidget {
    Q_OBJECT
public:
    BarcodePreview(const QString& value, const QString& type, int height, bool showText,
                   QWidget* parent = nullptr);

    const BarcodePreviewContent& content() const { return content_; }
    // What the frame shows instead of bars: the placeholder, the value, or nothing (bars).
    QString shownText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BarcodePreviewContent content_;
    int height_;
    bool showText_;
};

}  // namespace nelvo
