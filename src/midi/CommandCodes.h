#pragma once
// The command codes that menus, buttons and context menus hand the command
// dispatchers. The numbers are fixed: buttons keep them in their command
// flag, pop-up menus hand them back as tags, and the windows and tests rely
// on them, so a name is never renumbered. Codes outside a vocabulary do
// nothing.

// Program commands on a slot (bank, program) of the bank mirror or on the
// edit buffer, dispatched by ModPop::ProgramListMenu.
enum class Command : int {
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
};

// Tool codes: the windows and views ModPop::AccessPRO opens.
enum class Tool : int {
    BankManager = 501,
    GeneticsView = 503,
    MorpherView = 505,
    SnapshotWindow = 506,
    PhantomBanksWindow = 508,
    AddSnapshot = 800,  // a snapshot of the edit buffer
};

// Button codes: what a command button hands ModuleNew::SendCommandMessage.
// The tool codes among them are passed on to the tool dispatcher; the codes
// ArrangeView to ArrangeLastView arrange the editor page at view code - ArrangeView.
enum class ButtonCode : int {
    SequencerWindow = 67,
    Send = 70,
    Receive = 71,
    Banks = 99,
    Write = 104,
    Global = 106,
    Piano = 200,
    GeneticsView = int(Tool::GeneticsView),
    MorpherView = int(Tool::MorpherView),
    PhantomBanksWindow = int(Tool::PhantomBanksWindow),
    AddSnapshot = int(Tool::AddSnapshot),
    LastChanged = 776,  // shows the section of the last changed parameter
    ArrangeView = 1000,
    ArrangeLastView = 1020,
    MidiSetup = 1061,
};

// Editor commands: what the menus, the bank manager's menu bar and the
// command buttons hand ModPop::EditorsListMenu. Each has the name its menus
// give it (kEditorCommandNames).
enum class EditorCommand : int {
    Receive = 1,  // the instrument's edit buffer asked for
    Send = 2,     // the edit buffer sent to the instrument
    Snap = 3,     // a snapshot of the edit buffer
    Write = 4,    // the Write Program window, after the edit buffer is asked for
    LayerA = 5,   // the editor page
    Global = 6,   // the global view
    Piano = 7,    // the on-screen piano
    Pad = 8,      // the XY pad
    MidiSetup = 9,
    SaveAll = 10,  // all user data to a file
    LoadAll = 11,  // all user data from a file
    Morpher = 12,
    Genetics = 13,
    Banks = 14,     // the bank view
    Controls = 15,  // nothing yet
};

struct EditorCommandName {
    EditorCommand command;
    const char* name;
};
inline constexpr EditorCommandName kEditorCommandNames[] = {
    {EditorCommand::Receive, "Receive"},   {EditorCommand::Send, "Send"},        {EditorCommand::Snap, "Snap"},
    {EditorCommand::Write, "Write"},       {EditorCommand::LayerA, "Layer A"},   {EditorCommand::Global, "Global"},
    {EditorCommand::Piano, "Piano"},       {EditorCommand::Pad, "Pad"},          {EditorCommand::MidiSetup, "MIDI"},
    {EditorCommand::SaveAll, "Save All"},  {EditorCommand::LoadAll, "Load All"}, {EditorCommand::Morpher, "Morpher"},
    {EditorCommand::Genetics, "Genetics"}, {EditorCommand::Banks, "Banks"},      {EditorCommand::Controls, "Controls"},
};

// The button code that arranges the editor page at view.
constexpr int arrangeViewCode(int view) { return int(ButtonCode::ArrangeView) + view; }
