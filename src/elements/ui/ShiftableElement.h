#pragma once
// An element that keeps physical bounds (inches and centimetres) beside its
// pixel bounds. The selection handle moves and sizes such an element by
// whole screen pixels through ShiftBounds, and the physical bounds change by
// exactly those pixels at the element's zoom: a drag and its reverse give
// back the position the element had, to the last bit. Setting the pixel
// bounds directly (alignment, fitting) makes the element take the physical
// value those pixels stand for instead.

class TShiftableElement
{
public:
    virtual ~TShiftableElement() = default;
    // Differences of left, top, width and height, in screen pixels.
    virtual void ShiftBounds(int dl, int dt, int dw, int dh) = 0;
};
