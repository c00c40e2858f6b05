// Runs the core alone: the open sequence with no desktop installed, a program
// sent down the edit-buffer road with no port open, then the instrument's
// identity reply for the keyboard form. Exits 0 when every open step ran, the
// edit buffer holds a whole program and the model switched; 1 otherwise.
#include "app/AppLifecycle.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir prefs;  // never the user's own settings
    qputenv("ZERU5_PREFS_DIR", prefs.path().toLocal8Bit());
    // No windows, so no composition root: the one road this check drives is
    // joined here, as the MIDI area joins it in the editor.
    const Registration programSends = ZZZZZ::installProgramSends();

    App::Event_Open();
    const auto& edit = Declaration_Module::EVL_EDIT;
    const bool editBuffer = edit && edit->Data.size() == QRN_program::BlockSize;
    if (editBuffer) QRN_program::Send_Edit_Program(*edit, true);

    // F0 7E 7F 06 02, maker 01, family 35 (keyboard form), version 1.0.
    KLR_MIDI_Module::MIDIExclRec(QByteArray::fromHex("F07E7F060201350000000100F7"));
    const bool switched = ModelSelect::MODEL_ID == 53;

    std::printf(
        "open sequence: %s; failed steps: %s; model switch: %s\n", editBuffer ? "edit buffer set up" : "no edit buffer",
        App::state().FailedOpenSteps.isEmpty() ? "none"
                                               : qPrintable(App::state().FailedOpenSteps.join(QLatin1String(", "))),
        switched ? "done" : "missed");
    return editBuffer && switched && App::state().FailedOpenSteps.isEmpty() ? 0 : 1;
}
