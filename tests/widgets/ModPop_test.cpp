/*
 * Tests ModPop's command dispatcher and its pop-up menus against recorders. Neighbours logs what
 * the commands ask of the program clipboard and the program files, and the CommandLog writes the
 * windows and views reached into the same list. ScriptedMenus answers the menus. The fixture fills
 * every one of the 32 by 16 bank slots and the edit buffer with blank programs named after their
 * place, and clears MIDIOutXBuffer. A case can then check both the call log and the bytes queued
 * for the instrument, while the registrations keep the recorders in place only for the fixture's
 * life.
 */
#include "widgets/ui/ModPop.h"
#include "app/PopCatMenu.h"
#include "library/Library_Class.h"
#include "midi/MIDI_Module.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "support/CommandLog.h"
#include "support/PortRecorders.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QWidget>

namespace {

ProgramPtr named(const QString& name) {
    // BlockSize zero bytes, then the name; the spaces around the fixture's names show that the log
    // holds trimName's result.
    auto p = std::make_shared<QRN_program>();
    p->SetData(QByteArray(QRN_program::BlockSize, '\0'));
    p->SetNameA(name);
    return p;
}

// Records what the commands ask of the clipboard, the files and the windows.
class Neighbours : public ModPop::ProgramClipboard, public ModPop::ProgramFiles {
public:
    QStringList calls;
    QString caption, shortCaption;

    void copy_Add_OneProgram(const ProgramPtr& p, bool clear) override {
        // The bool is logged as 1 or 0, so copying bank 2's slot 3 with clearing reads "copy B2P3
        // 1".
        calls << QStringLiteral("copy %1 %2").arg(p->trimName()).arg(clear);
    }
    void copy_Add_EditProgram() override { calls << "copy edit"; }
    void copy_PasteToEdit() override { calls << "paste edit"; }
    void copy_PasteToBank(int b, int p) override { calls << QStringLiteral("paste %1 %2").arg(b).arg(p); }
    // Both captions start empty; the bank-slot menu test sets them before its second menu.
    QString Copy_RangeString(bool full) override { return full ? caption : shortCaption; }
    void Save_Single_Program_As(const QByteArray& dump, const QString& name) override {
        calls << QStringLiteral("save %1 [%2]").arg(dump.size()).arg(name);
    }
    void Load_ROM_Program_As(int b, int p) override { calls << QStringLiteral("load %1 %2").arg(b).arg(p); }
    void Load_RAM_Program_As() override { calls << "load edit"; }
    void App_Save_ALL_UserData() override { calls << "save all"; }
    void App_Load_ALL_UserData() override { calls << "load all"; }
};

struct ModPopFixture : ::testing::Test {
    Neighbours n;
    // Neighbours is both interfaces, so each cast hands install the one it registers.
    Registration r1 = ModPop::programClipboard.install(static_cast<ModPop::ProgramClipboard&>(n));
    Registration r2 = ModPop::programFiles.install(static_cast<ModPop::ProgramFiles&>(n));
    Registration shared = ModPop::installCommandLinks();
    // The windows and views the shared commands reach, logged with the rest.
    CommandLog windows;
    ModPopFixture() {
        // The window and view log goes into the same list, so one ordered log covers every target.
        windows.into = &n.calls;
        windows.window(Window::Editor, "editor")
            .window(Window::BankManager, "bank manager")
            .window(Window::Snapshots, "snapshots")
            .window(Window::PhantomBanks, "phantoms")
            .window(Window::Piano, "piano")
            .window(Window::Pad, "pad")
            .command(Command::Global, "view 6")
            .command(Command::Banks, "view 1")
            .command(Command::MorpherView, "view 3")
            .command(Command::GeneticsView, "view 4")
            .command(Command::AddSnapshot, "snap Edit");
        // Names such as " B2P3 " tell a case which slot a command reached.
        for (int b = 0; b < 32; ++b)
            for (int p = 0; p < 16; ++p)
                Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = named(QStringLiteral(" B%1P%2 ").arg(b).arg(p));
        Declaration_Module::EVL_EDIT = named("Edit");
        Declaration_Module::MIDIOutXBuffer.clear();
        TakingOutput::join();
    }
};

}  // namespace

TEST_F(ModPopFixture, ProgramCommandsReachTheirTargets) {
    // Each name keeps the number the menus' tags carry.
    struct Case {
        Command code;
        int number;
        QString call;
    };
    const Case cases[] = {{Command::CopyProgram, 1, "copy B2P3 1"},      {Command::CopyEditBuffer, 2, "copy edit"},
                          {Command::PasteToEditBuffer, 3, "paste edit"}, {Command::PasteToSlot, 4, "paste 2 3"},
                          {Command::SaveProgram, 5, "save 4693 [B2P3]"}, {Command::LoadProgram, 6, "load 2 3"},
                          {Command::LoadIntoEditBuffer, 15, "load edit"}};
    for (const Case& c : cases) {
        n.calls.clear();
        EXPECT_EQ(int(c.code), c.number);
        // The arguments {2, 3} are bank 2 and slot 3, and they show up in the copy, paste, save
        // and load calls.
        Commands::run(c.code, {2, 3});
        EXPECT_EQ(n.calls, QStringList{c.call}) << c.number;
    }
    n.calls.clear();
    // These codes reach no target and queue no MIDI bytes.
    for (int code : {10, 13, 14, 0, 16, -1}) Commands::run(Command(code), {2, 3});
    EXPECT_TRUE(n.calls.isEmpty());
    EXPECT_TRUE(Declaration_Module::MIDIOutXBuffer.isEmpty());
}

TEST_F(ModPopFixture, InitialiseWritesTheBasicProgramIntoTheSlotOnly) {
    EXPECT_EQ(int(Command::InitializeSlot), 7);
    Commands::run(Command::InitializeSlot, {4, 9});
    // The basic program is sent and written over slot 4/9; bank 32 lies past the 32 banks, so
    // nothing is sent.
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer.size(), 4695);
    EXPECT_NE(Declaration_Module::TX5_PROG[4][9]->trimName(), QStringLiteral("B4P9"));
    Declaration_Module::MIDIOutXBuffer.clear();
    Commands::run(Command::InitializeSlot, {32, 0});
    EXPECT_TRUE(Declaration_Module::MIDIOutXBuffer.isEmpty()) << "no slot beyond bank 31";
}

TEST_F(ModPopFixture, WithoutTheBasicProgramNothingIsInitialised) {
    // A fresh, empty Resources folder is pointed to while this object lives, so the basic program
    // cannot be found.
    TempFolders emptyResources;
    const ProgramPtr before = Declaration_Module::TX5_PROG[4][9];
    Commands::run(Command::InitializeSlot, {4, 9});
    EXPECT_EQ(int(Command::InitializeEditBuffer), 8);
    Commands::run(Command::InitializeEditBuffer, {0, 0});
    // The slot still holds the very same program object, the edit buffer keeps its name, and
    // nothing is sent.
    EXPECT_EQ(Declaration_Module::TX5_PROG[4][9], before);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), QStringLiteral("Edit"));
    EXPECT_TRUE(Declaration_Module::MIDIOutXBuffer.isEmpty());
}

TEST_F(ModPopFixture, EditTheCurrentBankProgramWhateverTheArguments) {
    Program_Module::Cur_SBn = 17;
    Program_Module::Cur_SPr = 4;
    EXPECT_EQ(int(Command::EditCurrentProgram), 11);
    // The {0, 0} arguments are ignored: the current bank program 17/4 goes into the edit buffer
    // and its 4693 bytes are sent.
    Commands::run(Command::EditCurrentProgram, {0, 0});
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), QStringLiteral("B17P4"));
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer.size(), 4693);
}

TEST_F(ModPopFixture, TheBankSlotMenuOffersPasteOnlyWithAClipboard) {
    auto menus = ScriptedMenus::install();
    // No answers are scripted, so this first menu is dismissed and only its items are recorded.
    ModPop::ProgBankMenu("  Strings ", 1, 2);
    n.shortCaption = "Bass";
    n.caption = "Bass and Lead";
    // Tag 1 picks Copy on the second menu, which now also offers Paste with the full caption.
    menus->answers = {1};
    ModPop::ProgBankMenu("  Strings ", 1, 2);
    ASSERT_EQ(menus->shown.size(), 2u);
    auto texts = [](const std::vector<Seams::MenuItem>& items) {
        QStringList t;
        for (const auto& i : items) t << (i.separator ? QStringLiteral("-") : i.text);
        return t;
    };
    EXPECT_EQ(texts(menus->shown[0]),
              QStringList({"Copy Strings", "Rename Strings", "-", "Save Strings", "Load Program", "-", "Initialize "}));
    EXPECT_EQ(texts(menus->shown[1]), QStringList({"Copy Strings", "Paste Bass and Lead", "Rename Strings", "-",
                                                   "Save Strings", "Load Program", "-", "Initialize "}));
    EXPECT_EQ(n.calls, QStringList{"copy B1P2 1"}) << "dismissing the first menu ran nothing";
}

TEST_F(ModPopFixture, SharedCommandsReachTheirTargets) {
    struct Case {
        Command code;
        int number;
        QString call;
    };
    const Case cases[] = {{Command::AddSnapshot, 800, "snap Edit"},
                          {Command::ShowEditor, 1100, "editor"},
                          {Command::Global, 106, "view 6"},
                          {Command::SaveAllData, 1102, "save all"},
                          {Command::LoadAllData, 1103, "load all"},
                          {Command::MorpherView, 505, "view 3"},
                          {Command::GeneticsView, 503, "view 4"},
                          {Command::Banks, 99, "view 1"},
                          {Command::BankManager, 501, "bank manager"},
                          {Command::SnapshotWindow, 506, "snapshots"},
                          {Command::PhantomBanksWindow, 508, "phantoms"},
                          {Command::Piano, 200, "piano"},
                          {Command::Pad, 1101, "pad"},
                          {Command(502), 502, ""},
                          {Command(801), 801, ""},
                          {Command(99999), 99999, ""}};
    for (const Case& c : cases) {
        n.calls.clear();
        EXPECT_EQ(int(c.code), c.number);
        // run reports whether a target was reached; the unknown codes 502, 801 and 99999 return
        // false and log nothing.
        EXPECT_EQ(Commands::run(c.code, {7, 9}), !c.call.isEmpty()) << c.number;
        EXPECT_EQ(n.calls, c.call.isEmpty() ? QStringList() : QStringList{c.call}) << c.number;
    }
}

TEST_F(ModPopFixture, ReceiveAndSendTalkToTheInstrument) {
    Commands::run(Command::Receive);
    // Receive queues one short SysEx message, framed by F0 and F7; Send queues the 4693-byte
    // program dump.
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer, QByteArray::fromHex("f0013506f7"));
    Commands::run(Command::Send);
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer.size(), 4693);
}

TEST(ModPop, AFloatingWindowOpensCentredFirstAndWhereItWasLater) {
    const auto screen = FixedScreenSize::install({1000, 800});
    QWidget piano;
    piano.resize(400, 200);
    // With false, the window is centred on the 1000 by 800 screen: ((1000 − 400) / 2, (800 − 200)
    // / 2) gives (300, 300).
    ModPop::showOrCentre(&piano, false);
    EXPECT_TRUE(piano.isVisible());
    EXPECT_EQ(piano.pos(), QPoint(300, 300));
    piano.move(10, 20);
    piano.hide();
    // With true, the window comes back where it was moved to, at (10, 20).
    ModPop::showOrCentre(&piano, true);
    EXPECT_TRUE(piano.isVisible());
    EXPECT_EQ(piano.pos(), QPoint(10, 20));
}

TEST_F(ModPopFixture, ButtonCodesReachTheDispatcher) {
    // Integer codes go through the same dispatch as run, in the order they are given.
    Commands::runCode(int(Command::Banks));
    Commands::runCode(int(Command::AddSnapshot));
    EXPECT_EQ(n.calls, QStringList({"view 1", "snap Edit"}));
}

TEST_F(ModPopFixture, TheCategoryPopUpOffersTheLibrarysTwentySixNames) {
    NewLibrary_Module::PLIB = std::make_shared<Library_Class>();
    NewLibrary_Module::PLIB->Cat_Label[25] = "My Own";
    auto menus = ScriptedMenus::install();
    menus->answers = {25};
    // The chosen tag comes back as the category, and -1 once no scripted answer is left; item 0
    // carries tag 0, and item 25 carries the library's label.
    EXPECT_EQ(ModPop::SetCategory(), 25);
    EXPECT_EQ(ModPop::SetCategory(), -1) << "dismissed";
    ASSERT_EQ(menus->shown[0].size(), 26u);
    EXPECT_EQ(menus->shown[0][25].text, QStringLiteral("My Own"));
    EXPECT_EQ(menus->shown[0][0].tag, 0);
}
