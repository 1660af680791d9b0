#pragma once
// Inch values of elements as screen pixels. Lengths read from a file can be
// anything; the pixel value is kept within what a widget can take.

#include "VelMeasureRoutines.h"

#include <QWidget>

#include <algorithm>

namespace ElementPixels {

inline int ToPixels(float inches, float zoom)
{
    const int px = VelMeasureRoutines::InchesToScreenPixels(inches, zoom);
    return std::clamp(px, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

inline int ToSize(float inches, float zoom)
{
    return std::max(0, ToPixels(inches, zoom));
}

// The inch value a pixel value stands for at a zoom (Left / ppi / zoom).
inline float ToInches(int pixels, float zoom)
{
    return static_cast<float>(double(pixels) / double(VelMeasureRoutines::ScreenPPI()) / double(zoom));
}

// An inch value moved by whole screen pixels at a zoom. `exact` carries the
// sum in double precision from one move to the next while it still stands
// for `value`, so that moves adding up to nothing give back the very float
// they started from; a value set in any other way starts afresh.
inline float ShiftedInches(float value, double &exact, int pixels, float zoom)
{
    const double base = static_cast<float>(exact) == value ? exact : double(value);
    exact = base + double(pixels) / double(VelMeasureRoutines::ScreenPPI()) / double(zoom);
    return static_cast<float>(exact);
}

} // namespace ElementPixels
