/*
 * Paints the left or right wood picture stretched to the strip's height, and ScaleMe puts the
 * strip at its edge of the parent. The hidden scroll bar LS_ calls LS_Changed, which works out
 * Declaration_Module::EditTop. Every change of that offset is followed by rearrangeEditor, which
 * hides the editor panel around ArrangeEdit for the current display.
 */
#include "editor/ui/Wood_Class.h"

#include "editor/ui/FrameLinks.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/LscrollClass.h"
#include "widgets/ui/PictureDraw_Module.h"
#include "widgets/ui/Pictures.h"

#include <QPainter>

namespace {
// Hides the editor panel while the page is arranged again, as one change.
void rearrangeEditor() {
    // With no panel, the arrangement still runs, just without the hide and show.
    QWidget* panel = frameLinks().editorPanel();
    if (panel) panel->hide();
    frameLinks().ArrangeEdit(frameLinks().DispIndex());
    if (panel) panel->show();
}
}  // namespace

Wood_Class::Wood_Class(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(Declaration_Module::Wood_Width, kPictureHeight);
    LS_ = new LscrollClass(this);
    LS_->setGeometry(3, 99, 16, 400);
    LS_->Orient = 0;
    LS_->Value = 0;
    LS_->Max = 1;
    LS_->LargeChange = 10;
    LS_->hide();
    LS_->Changed = [this] { LS_Changed(); };
}

void Wood_Class::LS_Changed() {
    const int before = Declaration_Module::EditTop;
    if (LS_->Value < 1) {
        Declaration_Module::EditTop = 0;
    } else {
        const QWidget* panel = frameLinks().editorPanel();
        // A value of 1 or more gives the strip's height less the panel's height and the window's
        // y.
        Declaration_Module::EditTop = height() - ((panel ? panel->height() : 0) + window()->y());
    }
    // An unchanged offset does not arrange the page again.
    if (Declaration_Module::EditTop != before) rearrangeEditor();
}

void Wood_Class::ScaleMe() {
    const QWidget* host = parentWidget();
    const int w = Declaration_Module::Wood_Width;
    // E.g. a right strip in a 1200-wide host starts at 1200 - Wood_Width; without a host it goes
    // to 0.
    const int left = woodType == 0 || !host ? 0 : host->width() - w;
    setGeometry(left, 0, w, host ? host->height() : height());
    // Placing the strip also resets a non-zero offset and the bar, rearranging only then.
    if (Declaration_Module::EditTop != 0) {
        Declaration_Module::EditTop = 0;
        LS_->SetPosition(0);
        rearrangeEditor();
    }
}

void Wood_Class::reDraw(bool) { update(); }

void Wood_Class::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage& wood = woodType == 0 ? Pictures::m_wood_L() : Pictures::m_wood_R();
    const QRect target(0, 0, Declaration_Module::Wood_Width, height());
    // The picture's top 740 rows, the full width of the strip, are stretched over the strip's
    // whole height.
    PictureDraw_Module::inRowBands(
        g, target, [&] { g.drawImage(target, wood, QRect(0, 0, Declaration_Module::Wood_Width, kPictureHeight)); });
}
