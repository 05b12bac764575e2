#pragma once

#include <QPixmap>
#include <QWidget>

namespace nelvo {

// Loading placeholders tiled like the sale page's product grid; never scrolls.
class PosProductLoadingGrid final : public QWidget {
public:
    explicit PosProductLoadingGrid(QWidget* parent);
    void setCards(int cards) { cards_ = cards; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int cards_ = 8;
};

// The cart area while it turns between the cart pane and the history: the two faces as pictures.
class PosCardFlipOverlay final : public QWidget {
public:
    explicit PosCardFlipOverlay(QWidget* parent) : QWidget(parent) {}

    void setFaces(QPixmap front, QPixmap back);
    void setTurn(double f);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap front_;
    QPixmap back_;
    double turn_ = 0;
};

}  // namespace nelvo
