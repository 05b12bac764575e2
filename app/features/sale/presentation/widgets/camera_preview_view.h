#pragma once

#include <QImage>
#include <QWidget>

namespace nelvo {

// The live camera picture, turned by quarter turns and mirrored, scaled to cover its box, with the
// scan window and the shade drawn over it.
class CameraPreviewView final : public QWidget {
    Q_OBJECT
public:
    explicit CameraPreviewView(QWidget* parent = nullptr);

    void setFrame(const QImage& frame);
    void setOrientation(int quarterTurns, bool mirrored);
    void setShowWindow(bool show);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage frame_;
    int quarterTurns_ = 0;
    bool mirrored_ = false;
    bool showWindow_ = false;
};

}  // namespace nelvo
