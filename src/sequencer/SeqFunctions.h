#pragma once
// A sequencer function or riff applied to every ticked track of the model
// (Seq_Class::Track_E, tracks 0-4 in order) over its step range. Each
// changed step leaves at once as its NRPN; then the whole edit buffer
// follows as one dump. The functions window calls these and shows the
// outcome.

#include "base/Port.h"

#include <QString>
#include <QStringList>

namespace SeqFunctions {

enum class Outcome {
    Stopped,  // the function cannot start from the range (or is unknown): nothing done, nothing to tell
    NoTrack,  // no track ticked: nothing changed
    Applied,
};

// The functions' names in the order of the functions list.
const QStringList& functionNames();

// One undo step under the function's name holds the sequence as it was
// before the first track changed; the closing dump records nothing more.
// The shifts move the range one step after the tracks.
Outcome ApplyFunction(const QString& name);

// Before each ticked track's riff, one undo step "riffs" and one dump of the
// edit buffer as it is then.
Outcome ApplyRiff(const QString& name);

// The functions window, as the step editor's "FUNCTIONS" button and the
// closing Poly Sequencer window reach it. The window installs itself for the
// run; it is made on the first ShowMe and gone once it closes.
class Window {
public:
    virtual ~Window() = default;
    // Opens the window (or keeps the open one) and resets its range to the
    // whole sequence.
    virtual void ShowMe(int /*layer*/) {}
    virtual void closeWindow() {}
    virtual bool isOpen() { return false; }
};
inline Port<Window> window;

}  // namespace SeqFunctions
