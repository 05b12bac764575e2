/*
 * Draws two wordmarks from text outlines and one icon from plain shapes, and saves them as PNG
 * files. The first argument is the font folder and the second the output folder. The fonts are
 * registered before wordmark() asks for them by family name, and that needs the QGuiApplication to
 * exist.
 */
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

static QLinearGradient brand(QRectF r) {
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(0x2F, 0x5B, 0xFF));
    g.setColorAt(0.5, QColor(0x6B, 0x4E, 0xFF));
    g.setColorAt(1, QColor(0xA2, 0x4B, 0xFF));
    return g;
}

static void wordmark(const QString& text, const QString& family, const QString& out, bool rtl) {
    QFont f(family);
    f.setPixelSize(150);
    f.setWeight(QFont::Bold);
    // Tighter spacing suits separate Latin letters; the joined Arabic letters keep the font's own
    // spacing.
    if (!rtl)
        f.setLetterSpacing(QFont::AbsoluteSpacing, -4);
    QPainterPath path;
    path.addText(0, 0, f, text);
    path.setFillRule(Qt::WindingFill);
    // With the winding rule overlapping outlines stay filled instead of cutting holes, and
    // simplified() then merges them into one shape.
    path = path.simplified();
    QRectF b = path.boundingRect();
    const int pad = 8;
    QImage img(qCeil(b.width()) + 2 * pad, qCeil(b.height()) + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The baseline is at y = 0, so most of the text has negative y. With a top of -110 the shift
    // is 118, which puts the top edge at 8, the padding.
    p.translate(pad - b.left(), pad - b.top());
    p.fillPath(path, brand(b));
    p.end();
    img.save(out);
    std::printf("%s %dx%d\n", qPrintable(out), img.width(), img.height());
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString fonts = argv[1];
    const QString out = argv[2];
    QFontDatabase::addApplicationFont(fonts + "/Inter-Bold.otf");
    QFontDatabase::addApplicationFont(fonts + "/IBMPlexSansArabic-Bold.ttf");
    QDir().mkpath(out + "/wordmarks");
    QDir().mkpath(out + "/marks");
    wordmark("nelvo", "Inter", out + "/wordmarks/wordmark-en.png", false);
    wordmark(QString::fromUtf8("نيلفو"), "IBM Plex Sans Arabic", out + "/wordmarks/wordmark-ar.png", true);

    // The mark: a rounded square in the brand gradient with a white arch ("n") and an accent spark.
    const int s = 512;
    QImage img(s, s, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath square;
    square.addRoundedRect(QRectF(0, 0, s, s), 116, 116);
    // The same colours as brand(), but running from corner to corner instead of left to right.
    QLinearGradient g(0, 0, s, s);
    g.setColorAt(0, QColor(0x2F, 0x5B, 0xFF));
    g.setColorAt(0.5, QColor(0x6B, 0x4E, 0xFF));
    g.setColorAt(1, QColor(0xA2, 0x4B, 0xFF));
    p.fillPath(square, g);
    QPen pen(Qt::white, 64, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath arch;
    arch.moveTo(160, 372);
    arch.lineTo(160, 236);
    // The curve peaks at y = 156.5; half the 64-pixel pen puts the white edge near 124.
    arch.cubicTo(160, 130, 352, 130, 352, 236);
    arch.lineTo(352, 372);
    p.drawPath(arch);
    // Otherwise the dot would also get the 64-pixel white outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawEllipse(QPointF(392, 128), 26, 26);
    p.end();
    img.save(out + "/marks/logo-icon.png");
    return 0;
}
