/*
 * Sets up the librarian against the simulated instrument for each test. It fills a 32-by-16 mirror
 * of programs, each named after its slot, and gives the edit buffer a name of its own. The
 * simulator becomes the MIDI output, and its replies are collected in `replies` rather than handed
 * on. A test therefore inspects the state before the answer and then calls deliver() to feed the
 * answers to the SysEx receiver. Recorders replace the browser grids, the bank manager, the
 * display and the spooler's window, and each one logs what reaches it. Because the modules keep
 * static state, SetUp resets every global the tests read before anything is installed.
 */
#pragma once
// The librarian against the simulated instrument: a bank mirror of named
// programs, the simulator on the MIDI output (its replies held until the test
// delivers them), recorders for the screen's lists and for the spooler's
// window.

#include "LibraryFixture.h"

#include "base/Declarations.h"
#include "base/Preferences_Module.h"
#include "library/NewLibrary_Module.h"
#include "library/ProgramWriteSpool.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MidiDeclarations.h"
#include "midi/MidiPort.h"
#include "midi/Program_Module.h"
#include "midi/TransportFixture.h"
#include "model/Declaration_Module.h"
#include "sim/ZeruSim.h"
#include "sim/ZeruSimPort.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <array>
#include <functional>
#include <memory>
#include <ostream>

// Texts in failure messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << '"' << s.toStdString() << '"'; }

// Builds the name each mirror slot carries, for example bank 16, program 0 gives "B16 P0". This is
// why the search tests can type "b17 P4" to reach bank 17, program 4.
inline QString slotName(int bank, int program) { return QStringLiteral("B%1 P%2").arg(bank).arg(program); }

// The browser's grids, the display and the bank manager as the selection
// and the refreshes reach them.
struct RecordingLibrarianView : LibrarianViewPort, BankManagerViewPort {
    // Holds the selected row of each of the 32 banks, with -1 meaning no row. The bank index must
    // stay within 0..31 because it addresses a std::array.
    std::array<int, 32> grid;
    // Keeps every view call as text, in the order the calls arrived, so tests can check both
    // presence and absence.
    QStringList calls;
    bool browserVisible = true;
    RecordingLibrarianView() { grid.fill(-1); }
    // Reads back what setGridListIndex stored, so the code under test sees the effect of its own
    // earlier selections.
    int gridListIndex(int bank) override { return grid[size_t(bank)]; }
    void setGridListIndex(int bank, int row) override {
        grid[size_t(bank)] = row;
        calls << QStringLiteral("grid %1 %2").arg(bank).arg(row);
    }
    void redrawFrontPanel() override { calls << "panel"; }
    bool bankBrowserVisible() override { return browserVisible; }
    void refreshBankGrid(int bank) override { calls << QStringLiteral("refresh %1").arg(bank); }
    void refreshBankManagerList() override { calls << "refresh manager"; }
    // Counts these calls instead of logging them: a view-mode change touches all 32 grids and
    // would otherwise flood `calls`.
    void changeGridView(int, int) override { ++gridViews; }
    void changeCategoryListView(int mode) override { calls << QStringLiteral("category view %1").arg(mode); }
    void setBankManagerRowsHeight(int h) override { calls << QStringLiteral("manager rows %1").arg(h); }
    int gridViews = 0;
    // Counts the banks that have a row selected. A result of 1 after a selection proves that the
    // grids of the other banks were cleared.
    int selectedGrids() const {
        return int(std::count_if(grid.begin(), grid.end(), [](int r) { return r >= 0; }));
    }
};

struct DisplayRecorder : RecordingView {
    QStringList display;
    // Joins name, category and slot number with '|', for example "B16 P0|Pads|F-1 01".
    void showDisplay(const QString& n, const QString& c, const QString& number) override {
        display << n + "|" + c + "|" + number;
    }
};

// The spooler's window as a script: what to do once the series is shown.
struct ScriptedSpoolWindow : SpoolWindowPort {
    // Runs after Event_Open with the spool, so a test can drive the timer or buttons while the
    // modal window would be up. When empty, the spool is left as opened.
    std::function<void(ProgramWriteSpool&)> script;
    int shown = 0;
    QString lineA, lineB;
    QStringList rows;
    std::vector<QByteArray> queued;
    // Copies the labels and the queued names and data before Event_Open and the script run, so
    // `rows` and `queued` show the series as it was presented. They are cleared on each call and
    // hold only the latest showing, while `shown` counts every showing.
    void showModal(ProgramWriteSpool& spool) override {
        ++shown;
        lineA = spool.Label_A;
        lineB = spool.Label_B;
        rows.clear();
        queued.clear();
        for (int i = 0; i < spool.DATA_COUNT; ++i) {
            rows << spool.DATA_NAM[size_t(i)];
            queued.push_back(spool.DATA_DAT[size_t(i)]);
        }
        spool.Event_Open();
        if (script) script(spool);
    }
};

class LibrarianTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resets the shared statics that earlier tests may have changed. GONOT is set false so
        // selections send, the current slot becomes 0/0, the library window counts as closed, the
        // row height is set to 48, the spool period to 150, and the library starts empty.
        MidiTransport::state().MACX = true;
        Declarations::GONOT = false;
        MidiTransport::state().MIDI_CH = 0;
        Program_Module::Cur_SBn = 0;
        Program_Module::Cur_SPr = 0;
        NewLibrary_Module::Win_Lib_prg = false;
        NewLibrary_Module::RowsHeight = 48;
        WinPrgSend_supportModule::TimerSpoolPeriod = 150;
        NewLibrary_Module::PLIB = std::make_shared<Library_Class>();
        for (int b = 0; b < 32; ++b)
            for (int p = 0; p < 16; ++p) {
                auto prg = std::make_shared<QRN_program>();
                // The third argument, b * 16 + p, differs for every slot (bank 17, program 4 gives
                // 276), so the data of any two mirror slots can be told apart.
                prg->SetData(libBlock(slotName(b, p).toLatin1().constData(), 2, b * 16 + p));
                Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = prg;
            }
        // The edit buffer is a separate object with its own name, so a test can tell a load from
        // the mirror apart from the state before it.
        Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
        Declaration_Module::EVL_EDIT->SetData(libBlock("Edit buffer", 0));
        // Collects the replies instead of delivering them, so a test can check what happened
        // before the instrument answers. The second argument is ignored.
        sim.setReplySink([this](const QByteArray& m, int) { replies.push_back(m); });
        MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));
        viewReg = librarianViewPort.install(view);
        managerReg = bankManagerView.install(view);
        display = std::make_shared<DisplayRecorder>();
        displayReg = View::port.install(display);
        windowReg = spoolWindowPort.install(window);
        prompt = ScriptedPrompt::install();
    }
    // Clears the output so the port built on this fixture's sim does not stay installed after the
    // fixture is gone.
    void TearDown() override {
        displayReg.release();
        MidiPorts::setOutput(nullptr);
    }
    // Hands the instrument's replies to the SysEx receiver.
    void deliver() {
        // Empties `replies` before the loop, because a moved-from vector is only valid, not
        // guaranteed empty. Replies triggered while delivering then wait for the next deliver()
        // instead of being lost or handled in this pass.
        auto pending = std::move(replies);
        replies.clear();
        for (const QByteArray& m : pending) KLR_MIDI_Module::MIDIExclRec(m);
    }
    // Keeps the SysEx messages whose byte at index 3 equals `type`; shorter messages are skipped.
    // For example, "F00135051000F7" has 0x05 at index 3.
    std::vector<QByteArray> sentSysex(quint8 type) const {
        std::vector<QByteArray> out;
        for (const QByteArray& m : sim.receivedSysex())
            if (m.size() > 3 && quint8(m[3]) == type) out.push_back(m);
        return out;
    }
    ProgramPtr mirror(int b, int p) const { return Declaration_Module::TX5_PROG[size_t(b)][size_t(p)]; }

    ZeruSim sim;
    std::vector<QByteArray> replies;
    RecordingLibrarianView view;
    std::shared_ptr<DisplayRecorder> display;
    ScriptedSpoolWindow window;
    std::shared_ptr<ScriptedPrompt> prompt;
    Registration viewReg, managerReg, windowReg, displayReg;
};
