#pragma once
// Several programs on their way into the instrument's bank slots, one after
// another: the bank transmit (with the bank loader's SEND and the phantom
// banks' dumps), the write spooler (initialise, paste into a bank range, the
// librarian's writes), drops of programs onto bank slots and exchanges.
//
// A port that has lost its last connection or its MIDI server may still take
// what it is given, and passes nothing on. So every such road asks before
// each program whether the output still reaches something
// (MidiTransport::outputReaches),
// notes each program it handed to the port (reached), and when the output
// went away stops there and tells, in the same words on every road, which
// programs reached the port (lostText). The mirror takes a program only as it
// leaves, so it keeps what it held for the rest.

#include <QList>
#include <QPair>
#include <QString>
#include <initializer_list>

class QRN_program;

class ProgramTransfer {
public:
    // Program `slot` of destination `bank` was handed to the port. A slot
    // sent again (a series started over) is noted once.
    void reached(int bank, int slot);
    int reachedCount() const { return int(reached_.size()); }
    // The programs that reached the port, in sending order, as runs of
    // neighbouring slots: "U-5 01-10, U-6 01"; "none" before the first.
    QString reachedText() const;
    // Why a transfer stopped: the output was closed, or lost its connection
    // or its server. The first line of lostText, and what the operating-system update says.
    static QString lostWhy();
    // lostWhy, what reached the port and what became of the rest.
    QString lostText() const;
    // lostText in a message box.
    void tellLost() const;

    // One program bound for a bank slot.
    struct Write {
        const QRN_program* program;
        int bank;
        int slot;
    };
    // Writes the programs in order (ZZZZZ::Send_Write_Program: the mirror
    // slot with the dump), asking before each whether the output still
    // reaches something. False once it did not: the rest are not written,
    // and the loss has been told.
    bool writeEach(std::initializer_list<Write> writes);
    template <class Range>
    bool writeEach(const Range& writes) {
        for (const Write& w : writes)
            if (!writeOne(w)) return false;
        return true;
    }
    // One program of a transfer: false, after telling the loss, when the
    // output no longer reaches anything.
    bool writeOne(const Write& write);

private:
    QList<QPair<int, int>> reached_;  // (destination bank, slot)
};
