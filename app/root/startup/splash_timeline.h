#pragma once

namespace nelvo {

// The values of the splash animation at a moment of its fixed 2,600 ms run.
struct SplashFrame {
    double background = 0;
    double logoOpacity = 0;
    double logoScale = 0.72;
    double logoLift = 18;
    double titleOpacity = 0;
    double titleLift = 18;
    double metaOpacity = 0;
    double progress = 0;
    double pulse = 0.96;
    double orbMotion = 0;
};

class SplashTimeline {
public:
    static constexpr int kDurationMs = 2600;
    static constexpr int kCrossFadeMs = 520;

    static SplashFrame at(double elapsedMs);
    // Logo edge length for the shortest side of the screen, in logical pixels.
    static int logoSize(double shortestSide);
};

}  // namespace nelvo
