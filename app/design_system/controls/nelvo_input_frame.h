#pragma once

#include <QIcon>
#include <QWidget>

class QLineEdit;
class QVariantAnimation;

namespace nelvo {

// The decoration of the design system's text fields around a frameless line edit: the filled,
// outlined box with rounded corners, a label that rests inside the box and floats onto its top
// edge while the field has focus or text, the hint, a leading icon, an optional trailing widget,
// and the error or guidance line below. Colours and sizes come from the current theme.
class NelvoInputFrame final : public QWidget {
    Q_OBJECT

public:
    explicit NelvoInputFrame(QWidget* parent = nullptr);
    ~NelvoInputFrame() override;

    QLineEdit* editor() const { return editor_; }

    void setLabel(const QString& label);
    const QString& label() const { return label_; }
    void setHint(const QString& hint);
    const QString& hint() const { return hint_; }
    void setPrefixIcon(const QIcon& icon, int size = 18);
    // A widget at the end of the box (a clear button); the frame takes ownership. Null removes it.
    void setSuffixWidget(QWidget* widget);
    QWidget* suffixWidget() const { return suffix_; }
    void setSuffixVisible(bool visible);
    // The error line; empty for none. An error replaces the guidance line and reddens the outline.
    void setErrorText(const QString& error);
    const QString& errorText() const { return error_; }
    void setSupportingText(const QString& text);
    const QString& supportingText() const { return supporting_; }
    void setDense(bool dense);
    // Where the text sits: start (the default), centre or end, following the layout direction
    // whatever the direction of the text itself (numbers in an Arabic screen start at the right).
    void setTextAlignment(Qt::Alignment alignment);

    // Whether the label sits on the top edge (focus or text) rather than inside the box.
    bool labelFloats() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A press on the box outside the editor, or on a read-only editor.
    void boxPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int topInset() const;
    int boxHeight() const;
    int helperHeight() const;
    QRect boxRect() const;
    QRect editorRect() const;
    void relayout();
    void updateFloating();
    void updatePlaceholder();
    void applyAlignment();

    QLineEdit* editor_;
    QWidget* suffix_ = nullptr;
    QString label_;
    QString hint_;
    QString error_;
    QString supporting_;
    QIcon prefixIcon_;
    int prefixSize_ = 18;
    bool dense_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeading;
    double floatProgress_ = 0;  // 0 resting inside the box, 1 on its top edge
    QVariantAnimation* floatAnimation_;
};

}  // namespace nelvo
