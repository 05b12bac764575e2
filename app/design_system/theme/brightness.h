#pragma once

namespace nelvo {

// The two brightnesses of the look.
enum class Brightness { light, dark };

}  // namespace nelvo
