#include "widgets/ui/ModPop.h"
#include "app/PopCatMenu.h"
#include "library/Library_Class.h"
#include "midi/MIDI_Module.h"
#include "midi/ModuleNew.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QWidget>

namespace {

ProgramPtr named(const QString& name) {
    auto p = std::make_shared<QRN_program>();
    p->SetData(QByteArray(QRN_program::BlockSize, '\0'));
    p->SetNameA(name);
    return p;
}

// Records what the commands ask of the clipboard, the files and the windows.
class Neighbours : public ModPop::ProgramClipboard, public ModPop::ProgramFiles, public ModPop::ToolWindows {
public:
    QStringList calls;
    QString caption, shortCaption;
    QWidget piano, pad;

    void copy_Add_OneProgram(const ProgramPtr& p, bool clear) override {
        calls << QStringLiteral("copy %1 %2").arg(p->trimName()).arg(clear);
    }
    void copy_Add_EditProgram() override { calls << "copy edit"; }
    void copy_PasteToEdit() override { calls << "paste edit"; }
    void copy_PasteToBank(int b, int p) override { calls << QStringLiteral("paste %1 %2").arg(b).arg(p); }
    QString Copy_RangeString(bool full) override { return full ? caption : shortCaption; }
    void Save_Single_Program_As(const QByteArray& dump, const QString& name) override {
        calls << QStringLiteral("save %1 [%2]").arg(dump.size()).arg(name);
    }
    void Load_ROM_Program_As(int b, int p) override { calls << QStringLiteral("load %1 %2").arg(b).arg(p); }
    void Load_RAM_Program_As() override { calls << "load edit"; }
    void App_Save_ALL_UserData() override { calls << "save all"; }
    void App_Load_ALL_UserData() override { calls << "load all"; }
    void showEditor() override { calls << "editor"; }
    void OrganizeEdit(int v) override { calls << QStringLiteral("view %1").arg(v); }
    void showBankManager() override { calls << "bank manager"; }
    void showSnapshots() override { calls << "snapshots"; }
    void showPhantomBanks() override { calls << "phantoms"; }
    void AddSnapShot(const QRN_program& p) override { calls << "snap " + p.trimName(); }
    QWidget* VPiano() override { return &piano; }
    QWidget* MousePad() override { return &pad; }
};

struct ModPopFixture : ::testing::Test {
    Neighbours n;
    Registration r1 = ModPop::programClipboard.install(static_cast<ModPop::ProgramClipboard&>(n));
    Registration r2 = ModPop::programFiles.install(static_cast<ModPop::ProgramFiles&>(n));
    Registration r3 = ModPop::toolWindows.install(static_cast<ModPop::ToolWindows&>(n));
    ModPopFixture() {
        for (int b = 0; b < 32; ++b)
            for (int p = 0; p < 16; ++p)
                Declaration_Module::TX5_PROG[size_t(b)][size_t(p)] = named(QStringLiteral(" B%1P%2 ").arg(b).arg(p));
        Declaration_Module::EVL_EDIT = named("Edit");
        Declaration_Module::MIDIOutXBuffer.clear();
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
        ModPop::ProgramListMenu(c.code, 2, 3);
        EXPECT_EQ(n.calls, QStringList{c.call}) << c.number;
    }
    n.calls.clear();
    for (int code : {10, 13, 14, 0, 16, -1}) ModPop::ProgramListMenu(Command(code), 2, 3);
    EXPECT_TRUE(n.calls.isEmpty());
    EXPECT_TRUE(Declaration_Module::MIDIOutXBuffer.isEmpty());
}

TEST_F(ModPopFixture, InitialiseWritesTheBasicProgramIntoTheSlotOnly) {
    EXPECT_EQ(int(Command::InitializeSlot), 7);
    ModPop::ProgramListMenu(Command::InitializeSlot, 4, 9);
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer.size(), 4695);
    EXPECT_NE(Declaration_Module::TX5_PROG[4][9]->trimName(), QStringLiteral("B4P9"));
    Declaration_Module::MIDIOutXBuffer.clear();
    ModPop::ProgramListMenu(Command::InitializeSlot, 32, 0);
    EXPECT_TRUE(Declaration_Module::MIDIOutXBuffer.isEmpty()) << "no slot beyond bank 31";
}

TEST_F(ModPopFixture, WithoutTheBasicProgramNothingIsInitialised) {
    TempFolders emptyResources;
    const ProgramPtr before = Declaration_Module::TX5_PROG[4][9];
    ModPop::ProgramListMenu(Command::InitializeSlot, 4, 9);
    EXPECT_EQ(int(Command::InitializeEditBuffer), 8);
    ModPop::ProgramListMenu(Command::InitializeEditBuffer, 0, 0);
    EXPECT_EQ(Declaration_Module::TX5_PROG[4][9], before);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), QStringLiteral("Edit"));
    EXPECT_TRUE(Declaration_Module::MIDIOutXBuffer.isEmpty());
}

TEST_F(ModPopFixture, EditTheCurrentBankProgramWhateverTheArguments) {
    Program_Module::Cur_SBn = 17;
    Program_Module::Cur_SPr = 4;
    EXPECT_EQ(int(Command::EditCurrentProgram), 11);
    ModPop::ProgramListMenu(Command::EditCurrentProgram, 0, 0);
    EXPECT_EQ(Declaration_Module::EVL_EDIT->trimName(), QStringLiteral("B17P4"));
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer.size(), 4693);
}

TEST_F(ModPopFixture, TheBankSlotMenuOffersPasteOnlyWithAClipboard) {
    auto menus = ScriptedMenus::install();
    ModPop::ProgBankMenu("  Strings ", 1, 2);
    n.shortCaption = "Bass";
    n.caption = "Bass and Lead";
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

TEST_F(ModPopFixture, EditorAndToolCommandsByNameAndCode) {
    const std::vector<std::pair<QString, QString>> names{
        {"Snap", "snap Edit"},    {"Layer A", "editor"}, {"Global", "view 6"},   {"Save All", "save all"},
        {"Load All", "load all"}, {"Morpher", "view 3"}, {"Genetics", "view 4"}, {"Banks", "view 1"},
        {"Controls", ""},         {"banks", ""},         {"Nothing", ""}};
    for (const auto& [name, call] : names) {
        n.calls.clear();
        ModPop::EditorsListMenu(name);
        EXPECT_EQ(n.calls, call.isEmpty() ? QStringList() : QStringList{call}) << name.toStdString();
    }
    // Every named code reaches what its name reaches; a code outside the vocabulary does nothing.
    for (const EditorCommandName& named : kEditorCommandNames) {
        n.calls.clear();
        ModPop::EditorsListMenu(QString::fromLatin1(named.name));
        const QStringList byName = n.calls;
        n.calls.clear();
        ModPop::EditorsListMenu(named.command);
        EXPECT_EQ(n.calls, byName) << named.name;
    }
    n.calls.clear();
    ModPop::EditorsListMenu(EditorCommand(99));
    EXPECT_TRUE(n.calls.isEmpty());
    struct ToolCase {
        Tool code;
        int number;
        QString call;
    };
    const ToolCase tools[] = {{Tool::BankManager, 501, "bank manager"},
                              {Tool::GeneticsView, 503, "view 4"},
                              {Tool::MorpherView, 505, "view 3"},
                              {Tool::SnapshotWindow, 506, "snapshots"},
                              {Tool::PhantomBanksWindow, 508, "phantoms"},
                              {Tool::AddSnapshot, 800, "snap Edit"},
                              {Tool(502), 502, ""},
                              {Tool(801), 801, ""}};
    for (const ToolCase& t : tools) {
        n.calls.clear();
        EXPECT_EQ(int(t.code), t.number);
        ModPop::AccessPRO(t.code, 7, 9);
        EXPECT_EQ(n.calls, t.call.isEmpty() ? QStringList() : QStringList{t.call}) << t.number;
    }
}

TEST_F(ModPopFixture, ReceiveAndSendTalkToTheInstrument) {
    ModPop::EditorsListMenu("Receive");
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer, QByteArray::fromHex("f0013506f7"));
    ModPop::EditorsListMenu("Send");
    EXPECT_EQ(Declaration_Module::MIDIOutXBuffer.size(), 4693);
}

TEST_F(ModPopFixture, ThePianoOpensCentredFirstAndWhereItWasLater) {
    const auto screen = FixedScreenSize::install({1000, 800});
    n.piano.resize(400, 200);
    ModPop::EditorsListMenu("Piano");
    EXPECT_TRUE(n.piano.isVisible());
    EXPECT_EQ(n.piano.pos(), QPoint(300, 300));
    MidiTransport::state().VPiano_Win = true;
    n.piano.move(10, 20);
    n.piano.hide();
    ModPop::EditorsListMenu("Piano");
    EXPECT_TRUE(n.piano.isVisible());
    EXPECT_EQ(n.piano.pos(), QPoint(10, 20));
}

TEST_F(ModPopFixture, ButtonCodesReachTheDispatchers) {
    const Registration commandLinks = ModPop::installCommandLinks();
    ModuleNew::SendCommandMessage(0, int(ButtonCode::Banks));
    ModuleNew::SendCommandMessage(0, int(ButtonCode::AddSnapshot));
    EXPECT_EQ(n.calls, QStringList({"view 1", "snap Edit"}));
}

TEST_F(ModPopFixture, TheCategoryPopUpOffersTheLibrarysTwentySixNames) {
    NewLibrary_Module::PLIB = std::make_shared<Library_Class>();
    NewLibrary_Module::PLIB->Cat_Label[25] = "My Own";
    auto menus = ScriptedMenus::install();
    menus->answers = {25};
    EXPECT_EQ(ModPop::SetCategory(), 25);
    EXPECT_EQ(ModPop::SetCategory(), -1) << "dismissed";
    ASSERT_EQ(menus->shown[0].size(), 26u);
    EXPECT_EQ(menus->shown[0][25].text, QStringLiteral("My Own"));
    EXPECT_EQ(menus->shown[0][0].tag, 0);
}
