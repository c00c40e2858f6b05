#pragma once
// Painting of the virtual controls. A control owns no window: the panel that
// lists it hands its painter here and the control draws itself at its own
// scaled rectangle (panel coordinates), from the knob film strips, the drop
// shadow, the LED and label pictures. The painters settle only what the
// control keeps for the next paint (the knob frame and the value text).
//
// A section panel paints in layers: its artwork, the captions of chosen
// controls (Print_Cap, Print_CapStr), its own extras, then get_Image of every
// listed control in list order.

#include <QPainter>
#include <QPointF>
#include <QString>

class QrNVirCont;
class QrNOtherCont;

namespace ControlPainter {

// Paints the control when it is drawn (a kind of 0 or more, and shown).
void get_Image(QPainter& g, QrNVirCont& c);
void GetImage(QPainter& g, QrNOtherCont& c);

// Paints the control with its top-left corner at `at` instead of its own
// place (a single control on a canvas of its own, the gallery).
void paintAt(QPainter& g, QrNVirCont& c, QPointF at);

// The caption of a parameter control beside it, moved by dx, dy unscaled
// pixels from the place its kind gives; nothing when it is hidden.
void Print_Cap(QPainter& g, const QrNVirCont& c, int dx, int dy);
// Any text at the caption's place, hidden or not.
void Print_CapStr(QPainter& g, const QrNVirCont& c, int dx, int dy, const QString& text);
// The caption a front-panel painter passes, at the place of its kind.
void Print_Cap(QPainter& g, const QrNOtherCont& c, int dx, int dy, const QString& text);

// The small drop shadow at (x, y), 56 × 56 scaled.
void DropShadow_sm(QPainter& g, int x, int y, float s);

}  // namespace ControlPainter
