/*
 * Keeps one pad window for the run, made on first use by window(), with a PadControl filling most
 * of it. The constructor loads the saved record into the control. The record is written back only
 * when closeForQuit marks the window as quitting, because any other close only hides it.
 */
#include "perform/ui/MousePad.h"

#include "base/PrefFiles_Module.h"
#include "base/Preferences_Module.h"
#include "base/StateReset.h"
#include "model/Declaration_Module.h"
#include "perform/Key_Play_Module.h"
#include "perform/PadPresets.h"
#include "perform/ui/PadControl.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace {
// A guarded pointer: it clears when the window is deleted, as the state reset does, so the next
// window() call builds a fresh one.
QPointer<MousePad> theWindow;
StateReset::Entry resetWindow{"MousePad", [] { delete theWindow.data(); }};
constexpr QRgb kBackground = 0x292929;
}  // namespace

MousePad& MousePad::window() {
    if (!theWindow) theWindow = new MousePad();
    return *theWindow;
}

MousePad* MousePad::existing() { return theWindow.data(); }

void MousePad::closeForQuit() {
    if (!theWindow) return;
    theWindow->quitting_ = true;
    theWindow->close();
}

MousePad::MousePad() : QWidget(nullptr, Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("MousePad"));
    setWindowTitle(QStringLiteral("X-Y Pad"));
    setFixedSize(204, 368);
    padC_ = new PadControl(this);
    padC_->setGeometry(9, 0, 184, 368);
    Declaration_Module::MousePad_ON = true;
    if (File_Load_Pad()) padC_->LoadPad(GF_PADSET);
}

bool MousePad::File_Load_Pad() {
    const QString name = Preferences_Module::PAD_File_Name();
    const std::optional<QByteArray> data = PrefFiles_Module::Preference_File_Load_Bin(name);
    if (!data || data->isEmpty()) return false;
    // Longer files are accepted, and only their first 100 bytes are used.
    if (data->size() < PadPresets::kRecordSize) {
        // A cut record is still the user's: kept aside rather than written
        // over by the quit.
        PrefFiles_Module::refuse(PrefFiles_Module::path_Preferences() + name, QStringLiteral("X-Y pad file"),
                                 QStringLiteral("it is cut short"));
        return false;
    }
    GF_PADSET = data->left(PadPresets::kRecordSize);
    return true;
}

void MousePad::File_Save_Pad() {
    GF_PADSET = padC_->SavePad();
    PrefFiles_Module::Preference_File_Save_Bin(Preferences_Module::PAD_File_Name(), GF_PADSET);
}

void MousePad::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(kBackground));
}

void MousePad::closeEvent(QCloseEvent* e) {
    if (quitting_) {
        File_Save_Pad();
        e->accept();
        return;
    }
    hide();
    e->ignore();
}

void MousePad::keyPressEvent(QKeyEvent* e) {
    // Typed keys go to Key_Piano_Module::isShortcut and are then accepted, so they go no further
    // up.
    Key_Piano_Module::isShortcut(e->text(), true);
    e->accept();
}

bool MousePad::event(QEvent* e) {
    // Focus is taken on activation so the window receives keys even when no control inside it has
    // them.
    if (e->type() == QEvent::WindowActivate) setFocus();
    return QWidget::event(e);
}
