#pragma once
// The command codes: every command the menu bars built from tables, the
// command buttons and the bank-slot pop-up run, each under one name, run by
// the one dispatcher (Commands::run, widgets/ui/CommandRegistry.h). The
// numbers below 2000 are fixed: buttons keep them in their command flag and
// the bank-slot pop-up hands them back as tags, so a name is never
// renumbered. A code nobody registered does nothing.

enum class Command : int {
    None = 0,  // titles, separators and submenus run nothing

    // Program commands on a slot (bank, program) of the bank mirror or on the
    // edit buffer; the bank-slot pop-up hands them back as tags.
    CopyProgram = 1,           // the slot's program to the clipboard, replacing it
    CopyEditBuffer = 2,        // the edit buffer to the clipboard
    PasteToEditBuffer = 3,     // the clipboard into the edit buffer
    PasteToSlot = 4,           // the clipboard into the slot
    SaveProgram = 5,           // the slot's program to a file
    LoadProgram = 6,           // a program file into the slot
    InitializeSlot = 7,        // the basic program written into the slot
    InitializeEditBuffer = 8,  // the basic program into the edit buffer
    RenameProgram = 9,         // the slot's program renamed
    EditCurrentProgram = 11,   // the current slot's program into the edit buffer
    SaveEditBuffer = 12,       // the instrument's edit buffer asked for, then saved to a file
    LoadIntoEditBuffer = 15,   // a program file into the edit buffer

    // The codes the command buttons carry, shared with the menus.
    SequencerWindow = 67,  // the Poly Sequencer window
    Send = 70,             // the edit buffer sent to the instrument
    Receive = 71,          // the instrument's edit buffer asked for
    Banks = 99,            // the bank view
    Write = 104,           // the Write Program window, after the edit buffer is asked for
    Global = 106,          // the global view
    Piano = 200,           // the on-screen piano
    BankManager = 501,
    GeneticsView = 503,
    MorpherView = 505,
    SnapshotWindow = 506,
    PhantomBanksWindow = 508,
    LastChanged = 776,  // shows the section of the last changed parameter
    AddSnapshot = 800,  // a snapshot of the edit buffer
    // ArrangeView to ArrangeLastView arrange the editor page at code - ArrangeView.
    ArrangeView = 1000,
    ArrangeLastView = 1020,
    MidiSetup = 1061,

    // Commands the menus share that no button carries.
    ShowEditor = 1100,  // the main window, shown and raised
    Pad = 1101,         // the XY pad
    SaveAllData = 1102,
    LoadAllData = 1103,
    ProgramSearch = 1104,
    BankNames = 1105,
    BankSaver = 1106,  // the appended banks saved as a SysEx file
    PatchMaker = 1107,
    SequencerTemplates = 1108,
    FilterTemplates = 1109,
    Preferences = 1110,
    About = 1111,
    UserGuide = 1112,  // the editor's web pages
    EditorHomePage = 1113,
    // The receive and transmit windows on one bank (the command's index) or
    // on a range of banks.
    ReceiveBank = 1120,
    ReceiveUserBanks = 1121,
    ReceiveFactoryBanks = 1122,
    ReceiveAllBanks = 1123,
    TransmitBank = 1124,
    TransmitUserBanks = 1125,
    TransmitFactoryBanks = 1126,
    TransmitAllBanks = 1127,

    // The main window's own menu commands.
    LoadSysexFile = 2000,
    SaveAllAsSysexFile,
    LoadBankFile,  // the bank array's index
    SaveBankFile,
    QuitEditor,
    Undo,
    Redo,
    PasteProgramHere,  // into the current slot in the bank view, else into the edit buffer
    CopyProgramHere,
    CopyArp,
    PasteArp,
    CopySequencer,
    PasteSequencer,
    RenameProgramHere,
    FullScreen,
    Zoom25,
    Zoom50,
    Zoom75,
    Zoom100,
    Zoom125,
    ZoomIn,
    ZoomOut,

    // The bank manager's own menu commands.
    LibraryLoadAllData = 2100,
    LibrarySaveAllData,
    BanksLoadSysexFile,
    BanksSaveAsSysexFile,
    LoadFactoryPresets,
    CloseBankManager,
    BankCopy,
    BankPaste,
    BankRename,
    BankInitialize,
    BankNew,
    BankLoadUserBank,
    BankSaveUserBank,
    LibrarianCopy,
    LibrarianPaste,
    LibrarianCut,
    LibrarianDelete,
    LibrarianEditProgram,
    LibrarianRename,
    LibrarianNew,
    LibrarianClearCategory,
    LibrarianLoadFile,
    LibrarianSave,
    LibrarianLoadFromUserBank,
    LibrarianAddTopOffspring,
    ReceiveUserBank,
    TransmitUserBank,
    ListExpanded,
    ListNameOnly,
    ListNamesAndCategory,
    BankManagerAbout,
    OsUpdater,

    // The phantom banks window's own menu commands; a bank array's item runs
    // its command on the bank as the index.
    PhantomNewCollection = 2200,
    PhantomLoadCollection,
    PhantomSaveCollection,
    PhantomLoadBankFromFile,
    PhantomLoadBank,
    PhantomLoadTopOffspring,
    PhantomExportBank,
    PhantomClose,
    PhantomCopy,
    PhantomPaste,
    PhantomAddCurrentProgram,
    PhantomRename,
    PhantomInitialize,
    PhantomWriteProgram,
    PhantomRemoveBank,
    PhantomAddInitializedBank,
    PhantomDumpBank,
};

// The button code that arranges the editor page at view.
constexpr int arrangeViewCode(int view) { return int(Command::ArrangeView) + view; }
constexpr Command arrangeView(int view) { return Command(arrangeViewCode(view)); }

// The bank ranges a receive window takes besides one user bank (0-15).
enum class BankRange : int {
    UserBanks = 33,
    FactoryBanks = 44,
    AllBanks = 55,
};

// The transmit window's kinds: what its title names.
enum class TransmitKind : int {
    OneBank = 0,
    UserBanks = 1,
    FactoryBanks = 2,
    AllBanks = 3,
};

// The editor page's views the Parameters menu stops at.
namespace ViewStop {
inline constexpr int Oscillators = 0;
inline constexpr int Filter = 5;
inline constexpr int Envelopes = 9;
inline constexpr int Effect = 10;
inline constexpr int Mods = 13;
}  // namespace ViewStop

// The library list's kinds of rows.
enum class ListKind : int {
    Expanded = 0,
    NameOnly = 1,
    NamesAndCategory = 2,
};
