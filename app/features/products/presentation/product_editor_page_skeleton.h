#pragma once

#include <QWidget>

class QVariantAnimation;

namespace nelvo {

// The form's outline while the editor warms up or its product loads: two heading bars and three
// cards of rounded bars under a light band that sweeps across every 1.2 s.
class ProductEditorPageSkeleton final : public QWidget {
public:
    explicit ProductEditorPageSkeleton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* sweep_;
    double phase_ = 0;
};

}  // namespace nelvo
