#include "features/shortcuts/presentation/shortcut_recorder.h"

#include "design_system/display/nelvo_text.h"
#include "design_system/theme/nelvo_colors.h"
#include "design_system/theme/nelvo_theme.h"
#include "features/shortcuts/presentation/key_event_binding.h"
#include "features/shortcuts/presentation/shortcut_suspension.h"
#include "features/shortcuts/presentation/shortcuts_runtime_controller.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace nelvo {

ShortcutRecorder::ShortcutRecorder(std::shared_ptr<ShortcutsRuntimeController> runtime, const QString& prompt,
                                   std::function<void(ShortcutBinding)> onRecorded, QWidget* parent)
    : QFrame(parent), onRecorded_(std::move(onRecorded)) {
    setObjectName(QStringLiteral("shortcutRecorder"));
    new ShortcutSuspension(runtime, this);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(72);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    QLabel* text = NelvoText::label(prompt, NelvoTextStyle::bodyMedium, this);
    text->setAlignment(Qt::AlignCenter);
    NelvoText::setTone(text, NelvoTextTone::secondary);
    column->addWidget(text);
}

ShortcutRecorder::~ShortcutRecorder() = default;

void ShortcutRecorder::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

bool ShortcutRecorder::event(QEvent* event) {
    // Before QWidget's own handling, which would move the focus on Tab and let the dialog take
    // Escape and Enter.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (const std::optional<ShortcutBinding> binding = bindingFromKeyEvent(*key);
            binding && onRecorded_) {
            onRecorded_(*binding);
        }
        event->accept();
        return true;
    }
    return QFrame::event(event);
}

void ShortcutRecorder::paintEvent(QPaintEvent* /*event*/) {
    const NelvoThemeTokens& tokens = NelvoTheme::current().tokens;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
    p.fillPath(path, toQColor(tokens.surfaceMuted));
    QPen pen(toQColor(hasFocus() ? tokens.brand : tokens.borderStrong), hasFocus() ? 2 : 1);
    pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.drawPath(path);
}

}  // namespace nelvo
