#pragma once
// Drawing a text along the round label's rim (TextCurve.h) onto any painter:
// the cover view, a printer, a PDF, a page image. As for a block of lines,
// the text is laid out once at the reference resolution with unhinted
// outline metrics and drawn through the painter's scale, so every output
// puts the same letters at the same places.
//
//     TTextDrawing d = ...;               // with d.Curve and d.DiscDiameterInches
//     const QRectF box = CurvedTextBounds(d, ppi, ppi);   // around the disc's centre
//     DrawCurvedText(painter, d, centre, ppi, ppi);
//
// Each grapheme is set upright on its own point of the circle, at the place
// the line's shaping (kerning included) gives it. Lines after the first
// follow inward along the top and outward along the bottom, as they read.
// A line longer than TTextCurve::MaxSpanDegrees of its circle is squeezed:
// its letters are set closer and drawn narrower by the same factor, so that
// the text never reaches its own beginning.

#include "TextBlockDrawing.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

struct TCurvedTextLayout {
    struct TGrapheme {
        QString Text;
        QPointF At;         // the middle of its baseline, from the centre (y down)
        double Rotation = 0; // degrees clockwise on the page
        double Width = 0;    // its advance before squeezing
        double Squeeze = 1;  // horizontal scale
    };
    QFont Font;           // in reference pixels
    double Ascent = 0;
    double Descent = 0;
    double InnerRadius = 0; // the band the text takes, for its background
    double OuterRadius = 0;
    double StartDegrees = 0; // counterclockwise, 0 at the right of the disc
    double SpanDegrees = 0;
    std::vector<TGrapheme> Graphemes;
    QRectF Bounds; // every letter cell, from the centre
};

// The layout at the reference resolution (TextBlockReferencePpi).
TCurvedTextLayout LayoutCurvedText(const TTextDrawing &d);

// The box the text and the band under it take around the disc's centre, in
// device pixels.
QRectF CurvedTextBounds(const TTextDrawing &d, double ppiX, double ppiY);

// The letter cells and the band under them, in device pixels from the
// centre: what a click has to hit to select the text.
QPainterPath CurvedTextShape(const TTextDrawing &d, double ppiX, double ppiY);

// Where the middle of the text sits, in device pixels from the centre: a
// drag that moves this point turns the text about the centre.
QPointF CurvedTextMiddle(const TTextDrawing &d, double ppiX, double ppiY);

// The turn (TTextCurve::TurnDegrees) that puts the middle of the text in
// the direction of `point` (device pixels from the centre).
float CurveTurnToward(const TTextCurve &curve, QPointF point);

// Draws the text about the disc's centre at `centre` (device pixels):
// background band, relief, letters. The painter's state is restored.
void DrawCurvedText(QPainter &p, const TTextDrawing &d, QPointF centre, double ppiX, double ppiY);
