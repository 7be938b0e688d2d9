#pragma once
#include <vector>

struct CurveKey;

// A shared designer easing curve at t (0..1); `fallback(t)` when the curve has no keys.
float EvaluateCurve(const std::vector<CurveKey>& keys, float t, float (*fallback)(float));
