#pragma once

namespace nelvo {

// Starts the platform's short confirmation sound without waiting for it: the Windows system
// sound there, a click generated in memory elsewhere. Answers false when no sound could start
// (no output device); callers treat that as silence, never as an error.
bool playSystemClick();

}  // namespace nelvo
