/*
 * Brings a stored text curve into range, and works out the radius a curved text is laid out at,
 * from its own setting or from the disc's diameter.
 */
#include "TextCurve.h"

#include <cmath>

TTextCurve SaneTextCurve(const TTextCurve &c)
{
    TTextCurve s = c;
    if (s.Kind > ckBottom)
        s = TTextCurve{};
    if (!std::isfinite(s.TurnDegrees))
        s.TurnDegrees = 0;
    // fmod keeps the sign, so 540 gives 180 (kept), and -190 gives -190, which is raised to 170.
    float turn = std::fmod(s.TurnDegrees, 360.0f);
    if (turn > 180.0f)
        turn -= 360.0f;
    else if (turn <= -180.0f)
        turn += 360.0f;
    s.TurnDegrees = turn;
    if (!std::isfinite(s.RadiusInches) || s.RadiusInches < TTextCurve::MinRadiusInches
        || s.RadiusInches > TTextCurve::MaxRadiusInches)
        s.RadiusInches = 0;
    return s;
}

float CurveRadiusInches(const TTextCurve &c, float discDiameterInches)
{
    if (c.RadiusInches > 0)
        return c.RadiusInches;
    // A 120 mm disc (4.72 in) gives 2.36 - 0.08 = 2.28 in; a NaN or tiny diameter ends at
    // MinRadiusInches.
    const float rim = std::isfinite(discDiameterInches) ? discDiameterInches / 2 : 0;
    const float r = rim - TTextCurve::RimGapInches;
    return r < TTextCurve::MinRadiusInches ? TTextCurve::MinRadiusInches
         : r > TTextCurve::MaxRadiusInches ? TTextCurve::MaxRadiusInches
                                           : r;
}
