/*
 * Wires the editor's commands to their actions and builds a program slot's pop-up menu.
 * installCommandLinks registers the program, transfer and window commands into one list and joins
 * them into a single Registration, so they stay registered as one unit. ProgBankMenu builds menu
 * items whose tags are command numbers and runs the picked command with the slot's bank and
 * program as its arguments. keySequence turns the menus' shortcut text into a QKeySequence.
 */
#include "widgets/ui/ModPop.h"

#include "app/PopCatMenu.h"
#include "base/Seams.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/ProgramTransfer.h"
#include "midi/Program_Module.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"
#include "widgets/ui/CommandRegistry.h"
#include "widgets/ui/DeclarationUi.h"
#include "widgets/ui/renwin.h"

#include <QKeySequence>
#include <QStringList>
#include <QWidget>

namespace ModPop {

QKeySequence keySequence(const QString& macText) {
    // Empty text means no shortcut.
    if (macText.isEmpty()) return {};
    QStringList parts = macText.split(QLatin1Char('+'));
    // "Cmd+-" and "Cmd+=" end in their key; a "+" key never occurs.
    QStringList out;
    for (const QString& p : parts) {
        // "Cmd+Option+S" becomes "Ctrl+Alt+S"; Qt maps Ctrl and Meta back to the Command and
        // Control keys on macOS.
        if (p == QLatin1String("Cmd"))
            out << QStringLiteral("Ctrl");
        else if (p == QLatin1String("Option"))
            out << QStringLiteral("Alt");
        else if (p == QLatin1String("Control"))
            out << QStringLiteral("Meta");
        else
            out << p;
    }
    return QKeySequence::fromString(out.join(QLatin1Char('+')), QKeySequence::PortableText);
}

namespace {

// A new program from the basic program; none when the basic program cannot
// be read, so that no slot is ever initialised with an empty block.
ProgramPtr basicProgram() {
    auto p = std::make_shared<QRN_program>();
    p->INITIALIZE();
    // A block of any other size counts as unreadable, and the caller then writes nothing.
    if (p->Data.size() != QRN_program::BlockSize) return nullptr;
    return p;
}

// The program commands: each runs on the slot (index, program) of the bank
// mirror or on the edit buffer.
void addProgramCommands(std::vector<Registration>& parts) {
    // Adapts a (bank, program) action to the registry's argument block and keeps its registration
    // in parts.
    auto on = [&parts](Command code, std::function<void(int bank, int program)> f) {
        parts.push_back(Commands::add(code, [f = std::move(f)](const Commands::Args& a) { f(a.index, a.program); }));
    };
    // The slot can be empty; each user checks it, so Copy, Save and Rename do nothing on an empty
    // slot.
    auto slot = [](int bank, int program) { return Declaration_Module::mirrorSlot(bank, program); };
    on(Command::CopyProgram, [slot](int b, int p) {
        if (const ProgramPtr s = slot(b, p)) programClipboard().copy_Add_OneProgram(s, true);
    });
    on(Command::CopyEditBuffer, [](int, int) { programClipboard().copy_Add_EditProgram(); });
    on(Command::PasteToEditBuffer, [](int, int) { programClipboard().copy_PasteToEdit(); });
    on(Command::PasteToSlot, [](int b, int p) { programClipboard().copy_PasteToBank(b, p); });
    on(Command::SaveProgram, [slot](int b, int p) {
        if (const ProgramPtr s = slot(b, p))
            programFiles().Save_Single_Program_As(ZZZZZ::Format_Z5_program_Edit(*s), s->trimName());
    });
    on(Command::LoadProgram, [](int b, int p) { programFiles().Load_ROM_Program_As(b, p); });
    on(Command::InitializeSlot, [](int b, int p) {
        // The basic program goes straight to the given bank and program, replacing the slot.
        if (const ProgramPtr fresh = basicProgram()) ProgramTransfer::writeSingle(*fresh, b, p);
    });
    on(Command::InitializeEditBuffer, [](int, int) {
        if (const ProgramPtr fresh = basicProgram()) ZZZZZ::Send_Edit_Program(*fresh, true);
    });
    on(Command::RenameProgram, [slot](int b, int p) {
        if (const ProgramPtr s = slot(b, p)) renwin::Set_Rename(*s, b, p, QStringLiteral("BN"));
    });
    on(Command::EditCurrentProgram, [](int, int) {
        // Ignores the command's arguments and sends the program at the current bank and program to
        // the edit buffer, when that slot holds one.
        if (const ProgramPtr current = Declaration_Module::mirrorSlot(Program_Module::Cur_SBn, Program_Module::Cur_SPr))
            ZZZZZ::Send_Edit_Program(*current, true);
    });
    on(Command::SaveEditBuffer, [](int, int) { KLR_MIDI_Module::req_DUMP_toSAVE(); });
    on(Command::LoadIntoEditBuffer, [](int, int) { programFiles().Load_RAM_Program_As(); });
}

// The edit buffer's transfers with the instrument, the user data files and
// the editor's web pages.
void addTransferCommands(std::vector<Registration>& parts) {
    auto plain = [&parts](Command code, std::function<void()> f) {
        // For commands that need no slot, so the arguments are dropped.
        parts.push_back(Commands::add(code, [f = std::move(f)](const Commands::Args&) { f(); }));
    };
    plain(Command::Receive, [] { KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0); });
    plain(Command::Send, [] {
        // Nothing is sent while there is no edit program.
        if (Declaration_Module::EVL_EDIT) ZZZZZ::Send_Edit_Program(*Declaration_Module::EVL_EDIT, true);
    });
    plain(Command::Write, [] { KLR_MIDI_Module::req_DUMP_toWRITE(); });
    plain(Command::MidiSetup, [] { MIDI_Module::Show_MIDI_Setup(); });
    plain(Command::SaveAllData, [] { programFiles().App_Save_ALL_UserData(); });
    plain(Command::LoadAllData, [] { programFiles().App_Load_ALL_UserData(); });
    // The editor's web site; its pages live under "/zeru5/".
    static const QString site = QStringLiteral("https://corvane.example");
    plain(Command::UserGuide, [] { Seams::webPages().open(site + QStringLiteral("/zeru5/manual")); });
    plain(Command::EditorHomePage, [] { Seams::webPages().open(site + QStringLiteral("/zeru5/")); });
}

// The commands that open a window, on the command's index where it has one.
void addWindowCommands(std::vector<Registration>& parts) {
    const std::pair<Command, const char*> opens[] = {
        {Command::ShowEditor, Window::Editor},
        {Command::BankManager, Window::BankManager},
        {Command::PhantomBanksWindow, Window::PhantomBanks},
        {Command::SnapshotWindow, Window::Snapshots},
        {Command::ProgramSearch, Window::ProgramSearch},
        {Command::BankNames, Window::BankNames},
        {Command::BankSaver, Window::BankSaver},
        {Command::PatchMaker, Window::PatchMaker},
        {Command::SequencerTemplates, Window::SequencerTemplates},
        {Command::FilterTemplates, Window::FilterTemplates},
        {Command::Preferences, Window::Preferences},
        {Command::About, Window::About},
        {Command::Piano, Window::Piano},
        {Command::Pad, Window::Pad},
        {Command::ReceiveBank, Window::Receive},
        {Command::TransmitBank, Window::Transmit},
    };
    // Each of these commands only opens its window, through the registry's opener.
    for (const auto& [code, window] : opens) parts.push_back(Commands::addOpener(code, window));
    const std::pair<Command, BankRange> ranges[] = {
        {Command::ReceiveUserBanks, BankRange::UserBanks},
        {Command::ReceiveFactoryBanks, BankRange::FactoryBanks},
        {Command::ReceiveAllBanks, BankRange::AllBanks},
        {Command::TransmitUserBanks, BankRange::UserBanks},
        {Command::TransmitFactoryBanks, BankRange::FactoryBanks},
        {Command::TransmitAllBanks, BankRange::AllBanks},
    };
    for (const auto& [code, range] : ranges) {
        // The code alone picks the window: the three receive commands open the receive window, the
        // rest the transmit window.
        const bool receive = code == Command::ReceiveUserBanks || code == Command::ReceiveFactoryBanks ||
                             code == Command::ReceiveAllBanks;
        const QString window = QString::fromLatin1(receive ? Window::Receive : Window::Transmit);
        // The range is copied in by an init-capture because a structured binding cannot be
        // captured directly before C++20; the window opens with the range as its number.
        parts.push_back(Commands::add(
            code, [window, range = range](const Commands::Args&) { Commands::open(window, int(range)); }));
    }
}

}  // namespace

void showOrCentre(QWidget* window, bool openedBefore) {
    if (!window) return;
    // A window shown before is only brought forward; a first opening goes through CenterWithSize.
    if (openedBefore) {
        window->show();
        window->raise();
    } else {
        DeclarationUi::CenterWithSize(window);
    }
}

void ProgBankMenu(const QString& name, int bank, int program) {
    // Trimmed so the labels read "Copy NAME" without the name's padding.
    const QString n = name.trimmed();
    auto item = [](const QString& text, int command) {
        Seams::MenuItem i;
        i.text = text;
        i.tag = command;
        return i;
    };
    Seams::MenuItem separator;
    separator.separator = true;
    separator.text = QStringLiteral("-");

    std::vector<Seams::MenuItem> menu;
    menu.push_back(item(QStringLiteral("Copy ") + n, int(Command::CopyProgram)));
    // Paste appears only while the clipboard's range text is not empty, labelled with its longer
    // form.
    if (!programClipboard().Copy_RangeString(false).isEmpty())
        menu.push_back(
            item(QStringLiteral("Paste ") + programClipboard().Copy_RangeString(true), int(Command::PasteToSlot)));
    menu.push_back(item(QStringLiteral("Rename ") + n, int(Command::RenameProgram)));
    menu.push_back(separator);
    menu.push_back(item(QStringLiteral("Save ") + n, int(Command::SaveProgram)));
    menu.push_back(item(QStringLiteral("Load Program"), int(Command::LoadProgram)));
    menu.push_back(separator);
    // "Initialize " carries no program name.
    menu.push_back(item(QStringLiteral("Initialize "), int(Command::InitializeSlot)));

    const int command = Seams::menus().popup(menu);
    // Only a positive tag runs a command, which gets the slot's bank and program as its arguments.
    if (command > 0) Commands::run(Command(command), {bank, program});
}

int SetCategory() {
    // The category menu of the other pop-ups, with no mode: the pick is only
    // returned.
    return CategoryMenu::PopCatMenu(QString(), 0, 0);
}

Registration installCommandLinks() {
    std::vector<Registration> parts;
    addProgramCommands(parts);
    addTransferCommands(parts);
    addWindowCommands(parts);
    // The three groups are joined into one Registration for the caller to hold.
    return together(std::move(parts));
}

}  // namespace ModPop
