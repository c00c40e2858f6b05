#pragma once
// A sequencer function or riff applied to every ticked track of the model
// (Seq_Class::Track_E, tracks 0-4 in order) over its step range. Each
// changed step leaves at once as its NRPN; then the whole edit buffer
// follows as one dump. The functions window calls these and shows the
// outcome.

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

}  // namespace SeqFunctions
