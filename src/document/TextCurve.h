#pragma once
// A text on the round label can follow the disc's rim instead of running
// straight: along the top it reads left to right over the upper arc with the
// letters' tops outward, along the bottom it reads left to right under the
// lower arc with the letters upright, so that both read without turning the
// disc. The curve travels with the text's layout in the UTF-8 extension
// block, the clipboard and undo snapshots; the record's bytes know nothing
// of it, so a reader of the record alone shows the text straight, where the
// curved text's bounding box begins.

#include <cstdint>

enum TCurveKind : std::uint8_t {
    ckNone = 0,
    ckTop = 1,
    ckBottom = 2,
};

struct TTextCurve {
    // The outer edge of a text sits this far inside the label's rim unless
    // the user sets another distance.
    static constexpr float RimGapInches = 2.0f / 25.4f;
    static constexpr float MinRadiusInches = 0.2f;
    static constexpr float MaxRadiusInches = 6.0f;
    // A text longer than this part of its circle is squeezed into it, so
    // that its end never meets its beginning.
    static constexpr double MaxSpanDegrees = 340.0;

    TCurveKind Kind = ckNone;
    // Where the middle of the text sits: degrees counterclockwise from the
    // top of the disc (along the top) or from its bottom (along the bottom).
    float TurnDegrees = 0;
    // From the disc's centre to the text's outer edge (the letters' tops
    // along the top, their feet along the bottom); 0: RimGapInches inside
    // the rim of whatever disc the label has.
    float RadiusInches = 0;

    bool IsCurved() const { return Kind != ckNone; }
    bool operator==(const TTextCurve &) const = default;
};

// Every value brought into its range: an unknown kind is no curve, the turn
// is taken into (-180, 180], a radius out of range or NaN becomes the
// default (0).
TTextCurve SaneTextCurve(const TTextCurve &curve);

// The distance from the centre to the text's outer edge on a disc of this
// diameter.
float CurveRadiusInches(const TTextCurve &curve, float discDiameterInches);
