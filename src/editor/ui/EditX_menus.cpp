// The main window's menu bar handlers, by the names of the items.

#include "banks/ui/P_BANK.h"
#include "base/Seams.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/EditX.h"
#include "editor/ui/MenuEdit.h"
#include "editor/ui/VoicesCont.h"
#include "files/File_Manager.h"
#include "files/Files_Module.h"
#include "library/Library_Class.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/UndoClass.h"
#include "widgets/ui/MainWindowTools.h"
#include "widgets/ui/ModPop.h"
#include "widgets/ui/PrefWin.h"

namespace {

// The editor's web site; its pages live under "/zeru5/".
const QString kWebSite = QStringLiteral("https://corvane.example");

// Copies of the mirror banks of the transfer's own: the bank loader's jobs
// in P5_Bank stay as they are.
TransmitJobs transmitJobs(int first, int last) {
    TransmitJobs jobs;
    for (int bank = first; bank <= last; ++bank) jobs << BankClass::copyOfMirror(bank);
    return jobs;
}

}  // namespace

// Menus.

bool EditX::menuCommand(const QString& name, int index) {
    const auto it = handlers_.constFind(name);
    if (it == handlers_.constEnd()) return false;
    (*it)(index);
    return true;
}

void EditX::bindMenuHandlers() {
    auto on = [this](const char* name, std::function<void(int)> f) {
        handlers_.insert(QString::fromLatin1(name), std::move(f));
    };
    auto plain = [&on](const char* name, std::function<void()> f) { on(name, [f = std::move(f)](int) { f(); }); };
    auto bankMode = [this] { return VOC()->V_Mode == 1; };
    auto edit = [] { return Declaration_Module::EVL_EDIT.get(); };

    // File
    plain("FileLoadAllzeru5Data", [] { File_Manager::App_Load_ALL_UserData(); });
    plain("FileSaveAllzeru5Data", [] { File_Manager::App_Save_ALL_UserData(); });
    plain("FileLoadSysexFile", [] { Files_Module::F_LOAD(Files_Module::KindSysex, QString(), 98); });
    plain("FileSaveAllDataasSysexfile", [] { Files_Module::F_SAVE(Files_Module::KindSysex, QString(), 0, {}); });
    plain("FileSaveAppendedBanksasSysExFile", [] { mainWindowTools().PstSaver_ShowMe(); });
    plain("ProgramLoadSingleProgram", [] { ModPop::ProgramListMenu(Command::LoadIntoEditBuffer, 0, 0); });
    plain("ProgramSaveSingleProgram", [] { ModPop::ProgramListMenu(Command::SaveEditBuffer, 0, 0); });
    on("LoadProgramBankTo", [](int bank) { File_Manager::Load_Single_Bank_As(bank, QString()); });
    on("SaveProgramBankFrom", [](int bank) {
        File_Manager::Save_Single_Bank_As(
            bank, NewLibrary_Module::SYNTH_NAME + QStringLiteral(" Bank ") + Declaration_Module::FormatBankSmall(bank));
    });
    plain("FileProgramBanks", [] { P3_FunctionsModule::OrganizeEdit(P3_FunctionsModule::kBanks); });
    plain("FileZeru5BankManagerLibrarian", [] { ModPop::AccessPRO(Tool::BankManager); });
    plain("FilePhantomBanks", [] { ModPop::AccessPRO(Tool::PhantomBanksWindow); });
    plain("FileProgramBankNames", [] { mainWindowTools().BankPreview_Show(); });
    plain("FilePreferences", [] {
        PrefWin* w = PrefWin::instance();
        w->show();
        w->raise();
    });
    plain("FileQuit", [this] { close(); });

    // Edit
    plain("EditUndo", [this] {
        if (auto& history = newUpdateModule::UNDO_PARAM) history->Function_Undo();
        MenuEdit::showUndoSteps(*this);
    });
    plain("EditRedo", [this] {
        if (auto& history = newUpdateModule::UNDO_PARAM) history->Function_Redo();
        MenuEdit::showUndoSteps(*this);
    });
    plain("EditPasteProgram", [bankMode] {
        if (bankMode())
            ModPop::ProgramListMenu(Command::PasteToSlot, Program_Module::Cur_SBn, Program_Module::Cur_SPr);
        else
            ModPop::ProgramListMenu(Command::PasteToEditBuffer, 0, 0);
    });
    plain("EditCopyProgram", [bankMode] {
        if (bankMode())
            ModPop::ProgramListMenu(Command::CopyProgram, Program_Module::Cur_SBn, Program_Module::Cur_SPr);
        else
            ModPop::ProgramListMenu(Command::CopyEditBuffer, 0, 0);
    });
    plain("EditWriteProgram", [] { KLR_MIDI_Module::req_DUMP_toWRITE(); });
    plain("EditCopyArp", [edit] {
        if (edit()) edit()->Copy_Fun_Group(15);
    });
    plain("EditPasteArp", [edit] {
        if (edit()) edit()->Paste_Arp(true, true);
    });
    plain("EditCopySequencer", [edit] {
        if (edit()) edit()->Copy_Sequencer_Data();
    });
    plain("EditPasteSequencer", [edit] {
        if (edit() && Declaration_Module::SEQ_COPY)
            edit()->Paste_Sequencer(Declaration_Module::SEQ_COPY.get(), false, true, true);
    });
    plain("EditRenameProgram", [this, bankMode] {
        if (bankMode())
            ModPop::ProgramListMenu(Command::RenameProgram, Program_Module::Cur_SBn, Program_Module::Cur_SPr);
        else
            openRename();
    });
    plain("EditInitializeProgram", [] { ModPop::ProgramListMenu(Command::InitializeEditBuffer, 0, 0); });
    plain("EditSearch", [] { mainWindowTools().ProgSearch_Show(); });

    // MIDI
    plain("meuMIDISet", [] { MIDI_Module::Show_MIDI_Setup(); });
    plain("mueMainSet", [] { ModPop::EditorsListMenu(EditorCommand::Global); });
    plain("MIDIReceiveCurrentProgram", [] { ModPop::EditorsListMenu(EditorCommand::Receive); });
    plain("MIDITransmitCurrentProgram", [] { ModPop::EditorsListMenu(EditorCommand::Send); });
    on("ReceiveBankProgramBank", [](int bank) { mainWindowTools().M_REC_ShowREC(bank); });
    plain("ReceiveBankProgramUserBanks", [] { mainWindowTools().M_REC_ShowREC(33); });
    plain("ReceiveBankProgramFactoryBanks", [] { mainWindowTools().M_REC_ShowREC(44); });
    plain("ReceiveBankAllZERU5Banks", [] { mainWindowTools().M_REC_ShowREC(55); });
    // Each transmit makes its own jobs: the bank loader's banks stay its own.
    on("TransmitBankProgramBank", [](int bank) { mainWindowTools().M_TRN_Show(transmitJobs(bank, bank), 0); });
    plain("TransmitBankUserProgramBanks", [] { mainWindowTools().M_TRN_Show(transmitJobs(0, 15), 1); });
    plain("TransmitBankFactoryProgramBanks", [] { mainWindowTools().M_TRN_Show(transmitJobs(16, 31), 2); });
    plain("TransmitBankAllZERU5Banks", [] { mainWindowTools().M_TRN_Show(transmitJobs(0, 31), 3); });

    // Parameters
    const std::pair<const char*, int> stops[] = {{"ParametersOscillators", 0},
                                                 {"ParametersEnvelopes", 9},
                                                 {"ParametersEffect", 10},
                                                 {"ParametersFILTER", 5},
                                                 {"ParametersMods116", 13}};
    for (const auto& stop : stops) {
        const int index = stop.second;
        plain(stop.first, [this, index] { ArrangeEdit(index); });
    }
    plain("ParametersSequencer", [] { P3_FunctionsModule::ShowSequencer(); });
    plain("ParametersTheLasyChanged", [this] { VOC()->EdP()->LastChanged(); });

    // Snap Shots
    plain("SnapShotAddSnapshot", [] { ModPop::AccessPRO(Tool::AddSnapshot); });
    plain("SnapShotViewSnapShots", [] { ModPop::AccessPRO(Tool::SnapshotWindow); });

    // Sound Generators
    plain("OptionsProgramGenetics", [] { ModPop::AccessPRO(Tool::GeneticsView); });
    plain("OptionsMorpher", [] { ModPop::AccessPRO(Tool::MorpherView); });
    plain("SoundGeneratorsPatchMaker", [] { mainWindowTools().PatchMaker_ShowMe(); });

    // Options
    plain("DisplayFullScreen", [this] { toggleFullScreen(); });
    plain("OptionsVPiano", [] { ModPop::EditorsListMenu(EditorCommand::Piano); });
    plain("OptionsXYPad", [] { ModPop::EditorsListMenu(EditorCommand::Pad); });

    // Templates
    plain("FileSequencerTemplates", [] { mainWindowTools().Seq_Lib_Win_Show(); });
    plain("FileFilterTemplates", [] { mainWindowTools().Flt_Lib_Win_Show(); });

    // View
    const std::pair<const char*, float> zooms[] = {
        {"View25", 0.25f}, {"View50", 0.5f}, {"View75", 0.75f}, {"View100", 1.0f}, {"View125", 1.25f}};
    for (const auto& zoom : zooms) {
        const float factor = zoom.second;
        plain(zoom.first, [this, factor] { VOC()->ScaleVoice(factor); });
    }
    plain("ViewZoomIn", [this] { VOC()->ZoomIn(0.05f); });
    plain("ViewZoonOut", [this] { VOC()->ZoomOut(0.05f); });

    // Help
    plain("AppleAbout", [this] { showAbout(); });
    plain("HelpHelpOnLine", [] { Seams::webPages().open(kWebSite + QStringLiteral("/zeru5/manual")); });
    plain("HelpEditorHomePage", [] { Seams::webPages().open(kWebSite + QStringLiteral("/zeru5/")); });
}
