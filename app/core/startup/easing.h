#pragma once

namespace nelvo::easing {

// The curves the start-up animations use, each mapping 0..1 to 0..1 (back overshoots on the way).
double easeInOutCubic(double t);
double easeOutCubic(double t);
double easeInCubic(double t);
double easeOut(double t);
double easeInOut(double t);
double easeOutBack(double t);

// The progress of an interval [begin, end] of a 0..1 run at time t: 0 before, 1 after.
double intervalProgress(double t, double begin, double end);

}  // namespace nelvo::easing
