#include "editor/ui/FrameStandIns.h"

#include "editor/ui/EnvClass.h"
#include "editor/ui/FrameLinks.h"
#include "editor/ui/FramePaint.h"
#include "editor/ui/OLEDClass.h"
#include "model/QRN_program.h"
#include "splash/ui/Pictures.h"

#include <QPainter>
#include <cmath>

namespace FrameStandIn {

namespace {
// Envelope parameters and their NRPNs, delay to release.
constexpr int kEnvAPar[5] = {178, 89, 92, 95, 98};
constexpr int kEnvANrpn[5] = {41, 42, 43, 44, 45};
constexpr int kEnvBPar[5] = {179, 90, 93, 96, 99};
constexpr int kEnvBNrpn[5] = {48, 49, 50, 51, 52};

void setUp(EnvClass* g, const int (&par)[5], const int (&nrpn)[5]) {
    g->InitializePar(par[0], par[1], par[2], par[3], par[4]);
    g->InitializeNR(nrpn[0], nrpn[1], nrpn[2], nrpn[3], nrpn[4]);
}

void load(EnvClass* g, const QRN_program& p, const int (&par)[5]) {
    g->Set_ValueX(1, p.byteAt(par[0]));
    g->Set_ValueX(2, p.byteAt(par[1]));
    g->Set_ValueX(3, p.byteAt(par[2]));
    g->Set_ValueY(3, p.byteAt(par[3]));
    g->Set_ValueX(5, p.byteAt(par[4]));
    g->PaintMeP();
    g->reDraw(false);
}

int scaled(int v, float zoom) { return int(std::trunc(float(v) * zoom)); }
}  // namespace

EditACon::EditACon(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 1024, 700);
    EnvA = new EnvClass(this);
    EnvB = new EnvClass(this);
    setUp(EnvA, kEnvAPar, kEnvANrpn);
    setUp(EnvB, kEnvBPar, kEnvBNrpn);
    OLED_ = new OLEDClass(this);
    placeGraphs(1.0f);
}

void EditACon::ScaleSections(float factor) {
    if (factor == scaled_) return;
    scaled_ = factor;
    OLED_->ScaleMe(factor);
    EnvA->ScaleMe(factor);
    EnvB->ScaleMe(factor);
}

void EditACon::set_EdBounds(int left, int top, int w, int h) {
    if (geometry() == QRect(left, top, w, h)) return;
    setGeometry(left, top, w, h);
    frameLinks().ArrangeEdit(frameLinks().DispIndex());
}

void EditACon::placeGraphs(float zoom) {
    EnvA->setBounds(scaled(420, zoom), scaled(300, zoom), scaled(274, zoom), scaled(80, zoom));
    EnvB->setBounds(scaled(720, zoom), scaled(300, zoom), scaled(274, zoom), scaled(80, zoom));
}

void EditACon::showProgram(QRN_program& program, const QString& number) {
    load(EnvA, program, kEnvAPar);
    load(EnvB, program, kEnvBPar);
    OLED_->setLCD(program.Name(), program.Category(), number);
}

void EditACon::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const QImage& back = Pictures::ParGBack();
    if (back.isNull())
        g.fillRect(rect(), QColor(0x2A, 0x2A, 0x2A));
    else
        g.drawTiledPixmap(rect(), QPixmap::fromImage(back));
}

void PRBK_cont::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x24, 0x24, 0x28));
    g.setPen(QColor(0x50, 0x50, 0x58));
    for (int x = 8; x < width(); x += 150)
        for (int y = 8; y + 30 < height(); y += 40) g.drawRect(x, y, 140, 30);
    if (dimmed) g.fillRect(rect(), QColor(0, 0, 0, 150));
}

}  // namespace FrameStandIn
