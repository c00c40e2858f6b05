#pragma once
// The one registry of windows and commands. The area installs register
// windows by name (an opener that makes the window if need be, then shows
// and raises it) and commands by code (midi/CommandCodes.h); a window
// registers its own menu commands while it lives. A menu item of a
// table-built menu bar, a command button or the bank-slot pop-up runs a
// command by its code through `run`; whoever needs a window opens it by
// name through `open`, never by including it, so a window folder low in the
// order reaches a higher one without a port of its own.
//
// Like a port, the newest registration of a name or a code answers, and its
// end puts the one before it back; a name or code nobody registered opens or
// runs nothing and says so with false.
//
//     Registration r = Commands::add(Command::Global, [](const Commands::Args&) { ... });
//     Registration w = Commands::addWindow(Window::BankManager, [](int) { P_BANK::showInFront(); });
//     Commands::run(Command::Global);
//     Commands::open(Window::BankManager);

#include "base/Port.h"
#include "midi/CommandCodes.h"

#include <QString>
#include <functional>

// The windows opened by name.
namespace Window {
inline constexpr char Editor[] = "Editor";
inline constexpr char BankManager[] = "Bank Manager";
inline constexpr char PhantomBanks[] = "Phantom Banks";
inline constexpr char Snapshots[] = "Snapshots";
inline constexpr char ProgramSearch[] = "Program Search";
inline constexpr char BankNames[] = "Program Bank Names";
inline constexpr char BankSaver[] = "Bank Saver";
// Opened on one user bank (0-15) or a BankRange.
inline constexpr char Receive[] = "Receive";
// Opened on one bank (0-31) or a BankRange; nothing is sent before its "Start".
inline constexpr char Transmit[] = "Transmit";
inline constexpr char WriteProgram[] = "Write Program";
inline constexpr char Piano[] = "V-Piano";
inline constexpr char Pad[] = "X-Y Pad";
inline constexpr char PolySequencer[] = "Poly Sequencer";  // opened on a layer
inline constexpr char PatchMaker[] = "Patch Maker";
inline constexpr char SequencerTemplates[] = "Step Sequencer Templates";
inline constexpr char FilterTemplates[] = "Filter Templates";
inline constexpr char Preferences[] = "Preferences";
inline constexpr char About[] = "About";  // over the main window
}  // namespace Window

namespace Commands {

// What a command runs on: the bank of a bank command or of a bank array's
// menu item, the view of an arrangement; the program of a slot command.
struct Args {
    int index = 0;
    int program = 0;
};
using Handler = std::function<void(const Args&)>;
// A window's opener, given what the window opens on (-1: nothing in particular).
using Opener = std::function<void(int)>;

[[nodiscard]] Registration add(Command code, Handler handler);
[[nodiscard]] Registration addWindow(const QString& name, Opener opener);
// A command that opens a window on its index.
[[nodiscard]] Registration addOpener(Command code, const char* window);

// Runs the command; false when nobody registered it. An arrangement code
// runs ArrangeView with its view as the index.
bool run(Command code, const Args& args = {});
// A button's command flag.
bool runCode(int code);
// Opens the window; false when nobody registered it.
bool open(const QString& name, int on = -1);

bool handles(Command code);
bool hasWindow(const QString& name);
// Every window name registered now, in the order first registered.
QStringList windowNames();

}  // namespace Commands
