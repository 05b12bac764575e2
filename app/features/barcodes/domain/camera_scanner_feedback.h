#pragma once

#include <QString>

#include <optional>

namespace nelvo {

enum class CameraScannerFeedbackTone { success, error };

// One banner of the camera scanner: a bold title over a message, coloured by its tone.
struct CameraScannerFeedback {
    QString title{};
    QString message{};
    CameraScannerFeedbackTone tone = CameraScannerFeedbackTone::success;

    bool operator==(const CameraScannerFeedback&) const = default;
};

// What a code handler answers the scanner for one code. No feedback leaves the banner as it is; no
// key keeps the current highlight.
struct CaptureDecodeOutcome {
    std::optional<CameraScannerFeedback> feedback{};
    std::optional<QString> highlightLineKey{};
    bool closeScanner = false;
};

}  // namespace nelvo
