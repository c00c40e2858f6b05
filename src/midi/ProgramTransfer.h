#pragma once
// Several programs on their way into the instrument's bank slots, one after
// another: the bank transmit (with the bank loader's SEND and the phantom
// banks' dumps), the write spooler (initialise, paste into a bank range, the
// librarian's writes), drops of programs onto bank slots, the library's drag
// onto a bank, Paste and exchanges; and the single writes of one program.
//
// A port that has lost its last connection or its MIDI server may still take
// what it is given, and passes nothing on; a stalled server takes nothing and
// the send queue gives up on it. So every such road asks before each program
// whether the output still reaches something
// (MidiTransport::outputReaches), hands on the next program only once the
// one before has left (MidiTransport::whenLeft: our send queue handed it to
// the platform, and the platform vouched for it), notes each program that
// left (reached), and when the output went away, or the queue gave up,
// stops there and tells, in the same words on every road, which programs
// reached the port, which one was handed to the platform without being
// vouched for and so may have reached the instrument, and that the others
// were not sent (lostText). The mirror takes a program only once it has
// left, so it keeps what it held for the rest.

#include "midi/MidiPort.h"
#include "model/QRN_program.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ProgramTransfer {
public:
    // Program `slot` of destination `bank` left for the port. A slot sent
    // again (a series started over) is noted once.
    void reached(int bank, int slot);
    int reachedCount() const { return int(noted_->reached.size()); }
    // The programs that reached the port, in sending order, as runs of
    // neighbouring slots: "U-5 01-10, U-6 01"; "none" before the first.
    QString reachedText() const;
    // Why the output cannot be used: it was closed, or lost its connection
    // or its server (a stalled server's queue giving up counts as that).
    static QString lostCause();
    // Why a transfer stopped: lostCause, and that the transfer stopped. The
    // first line of lostText, and what the operating-system update says.
    static QString lostWhy();
    // lostWhy, what reached the port, on a line of its own what may have
    // reached the instrument, and what became of the rest.
    QString lostText() const;
    // lostText in a message box.
    void tellLost() const;
    // lostCause, and that the program for that slot was not written.
    static QString notWrittenText(int bank, int slot);
    // lostCause, and that the program for that slot may have been written
    // (handed to the platform, not vouched for).
    static QString mayHaveBeenWrittenText(int bank, int slot);

    // One program bound for a bank slot.
    struct Write {
        ProgramPtr program;
        int bank;
        int slot;
        bool refresh = true;  // the bank's grids redrawn as the mirror takes it
    };

    // A prepared program dump for (bank, slot), as writeOne but without the
    // mirror: the spooler stores its copies itself once its series ends.
    bool sendOne(const QByteArray& dump, int bank, int slot, std::function<void(SendFate)> then);

    // One program of a transfer. False, nothing sent, when the output
    // reaches nothing (the caller tells the loss). Otherwise the dump goes
    // and `then` hears what became of it: inside this call when it left at
    // once, else on a later turn of the event loop. A program that left is
    // noted and its mirror slot holds it (ZZZZZ::Send_Write_Program); one
    // that may have left is noted as such. A write the slot check refuses
    // (no full block) is passed over: then(Left).
    bool writeOne(const Write& write, std::function<void(SendFate)> then);

    // Writes the programs in order, each once the one before has left; at
    // the first that cannot go the rest are not written and the loss is
    // told. `landed` hears each write the mirror took, and `allLeft` the end
    // of a transfer whose every program left (never one that stopped).
    // Returns at once: the transfer keeps itself until its end.
    static void writeEach(std::vector<Write> writes, std::function<void(const Write&)> landed = {},
                          std::function<void()> allLeft = {});

    // One program into one slot (an edit's write, a rename, a category, an
    // Initialize of one slot, a file loaded into a slot): refused and told
    // (notWrittenText) on an output that reaches nothing, and false.
    // Otherwise true; `wrote` is called once the mirror took the program,
    // and the user is told if it did not leave (notWrittenText) or may have
    // (mayHaveBeenWrittenText). A write the slot check
    // refuses sends and tells nothing (false).
    static bool writeSingle(const QRN_program& program, int bank, int slot, std::function<void()> wrote = {});

private:
    // `then`, once the program for (bank, slot) has been noted when it left
    // or may have.
    std::function<void(SendFate)> noting(int bank, int slot, std::function<void(SendFate)> then) const;

    // (destination bank, slot) of the programs that reached the port and of
    // those that may have; shared with the answers still to come, which
    // find it gone once the transfer has ended or been started over.
    struct Noted {
        QList<QPair<int, int>> reached;
        QList<QPair<int, int>> mayHave;
    };
    std::shared_ptr<Noted> noted_ = std::make_shared<Noted>();
};
