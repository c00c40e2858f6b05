/*
 * A status strip that draws into its own image, PPP, and copies that image to the screen on each
 * paint. Caption draws a single line on the background colour. CaptionTRN and CaptionREC turn an
 * NRPN number and value into two lines by kind, and drawTwoLines draws them over the ParGBack
 * picture; CaptionREC also appends the lines to MessIn. InitializeMe needs the widget already
 * sized, since it makes the canvas at the current width and height.
 */
#include "editor/ui/StatusLabel.h"

#include "midi/ModuleNew.h"
#include "model/Zud_2_Module.h"
#include "widgets/ui/FramePaint.h"
#include "widgets/ui/Pictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// kSeqOnOff and kSeqRecord both lie above kMainFirst, so they must be matched before the
// kMainFirst range test.
constexpr int kSeqOnOff = 4198;
constexpr int kSeqRecord = 4199;
constexpr int kMainFirst = 4096;

// For example, nrpn 12 with value 64 gives " - NRPN: 12 Val: 64".
QString tail(int nrpn, int value) { return QStringLiteral(" - NRPN: %1 Val: %2").arg(nrpn).arg(value); }

QString labelOf(int index) {
    // A missing entry gives an empty label.
    const QrNVirCont* entry = Zud_2_Module::entryAt(index);
    return entry ? entry->get_Label() : QString();
}
}  // namespace

StatusLabel::StatusLabel(QWidget* parent) : QWidget(parent) {}

void StatusLabel::setBounds(int left, int top, int w, int h) { setGeometry(left, top, w, h); }

void StatusLabel::InitializeMe(const QString& caption, const QString& font, int size, const QColor& text, bool bold,
                               int justification, const QColor& back) {
    // Until this runs, PPP is null and Caption and drawTwoLines only store the text.
    PPP = FramePaint::canvas(this, width(), height());
    TextFont = font;
    FontSize = size;
    ForeColor = text;
    Bold = bold;
    Justif = justification;
    BackColor = back;
    Caption(caption);
}

void StatusLabel::Caption(const QString& text) {
    xCaption = text;
    if (PPP.isNull()) return;
    PPP.fill(BackColor);
    QPainter g(&PPP);
    g.setFont(FramePaint::systemFont(FontSize, Bold));
    g.setPen(ForeColor);
    // The baseline lies OffsetTop + FontSize below the top.
    g.drawText(2, OffsetTop + FontSize, text);
    reDraw(false);
}

QStringList StatusLabel::linesTRN(int nrpn, int value) {
    if (nrpn == kSeqOnOff)
        return {QStringLiteral("Trn Par_Seq_onoff - NRPN: %1 Val: %2").arg(nrpn).arg(value),
                QStringLiteral("Sequencer ON/OFF")};
    if (nrpn == kSeqRecord)
        return {QStringLiteral("Trn Par_Seq_rec - NRPN: %1 Val: %2").arg(nrpn).arg(value),
                QStringLiteral("Record ON/OFF")};
    if (nrpn >= kMainFirst) return {QStringLiteral("Trn  NRPN: %1 Val: %2").arg(nrpn).arg(value), QString()};
    const int p = Zud_2_Module::parameterForNrpn(nrpn);
    // An NRPN with no parameter gives an empty list, and CaptionTRN then draws nothing.
    if (p < 0) return {};
    return {QStringLiteral("Trn PAR:%1").arg(p) + tail(nrpn, value), labelOf(p)};
}

QStringList StatusLabel::linesREC(int nrpn, int value) {
    if (nrpn == kSeqOnOff) return {QStringLiteral("Rec PAR: Seq Start/Stop") + tail(nrpn, value), QString()};
    if (nrpn == kSeqRecord) return {QStringLiteral("Rec PAR: Seq Rec") + tail(nrpn, value), QString()};
    if (nrpn >= kMainFirst)
        return {QStringLiteral("Rec MAIN PAR:%1").arg(nrpn - kMainFirst) + tail(nrpn, value), QString()};
    const int p = Zud_2_Module::parameterForNrpn(nrpn);
    if (p < 0) return {QStringLiteral("Rec PAR: ???") + tail(nrpn, value), QString()};
    return {QStringLiteral("Rec PAR:%1").arg(p) + tail(nrpn, value), labelOf(p)};
}

void StatusLabel::CaptionTRN(int nrpn, int value) {
    const QStringList lines = linesTRN(nrpn, value);
    if (lines.isEmpty()) return;
    drawTwoLines(lines[0], lines[1]);
}

void StatusLabel::CaptionREC(int nrpn, int value) {
    const QStringList lines = linesREC(nrpn, value);
    // Indexing both lines is sound here because linesREC always returns two.
    drawTwoLines(lines[0], lines[1]);
    MessIn.append(lines[0] + QStringLiteral("    ") + lines[1]);
}

void StatusLabel::drawTwoLines(const QString& first, const QString& second) {
    xCaption = first;
    // FontSize stays at 14 for later Caption calls.
    FontSize = 14;
    if (!PPP.isNull()) {
        QPainter g(&PPP);
        g.drawImage(0, 0, Pictures::ParGBack());
        g.setPen(Qt::white);
        g.setFont(FramePaint::systemFont(14, true));
        g.drawText(2, 14, first);
        g.setFont(FramePaint::systemFont(10));
        g.drawText(2, 24, second);
    }
    // The repaint is asked for even while PPP is null.
    reDraw(false);
}

void StatusLabel::reDraw(bool) { update(); }

void StatusLabel::paintEvent(QPaintEvent*) {
    if (PPP.isNull()) return;
    QPainter g(this);
    g.drawImage(0, 0, PPP);
}

// Accepting the press is what lets the release come to this widget.
void StatusLabel::mousePressEvent(QMouseEvent* e) { e->accept(); }

void StatusLabel::mouseReleaseEvent(QMouseEvent* e) {
    ModuleNew::SendChangeMessage(-1, 30, int(e->position().x()), int(e->position().y()));
}
