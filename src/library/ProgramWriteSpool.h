#pragma once
// The program write spooler's series: a queue of prepared program dumps, sent
// one per spool period after the user's OK, and the copies that go into the
// bank mirror once the series has ended.
//
// Road of a series:
//   builder: set_Boxes, reset_BCKP, queue() per slot (Make_Write_Program keeps
//            a copy and the slot's destination bank) -> the window, modal
//   OK      -> Transmit_Start_PRG: first dump now, and with each dump the
//              single-shot timer, armed at the send with the period as it
//              is then
//   tick    -> Transmit_Continue_PRG: next dump, or the end: collapsed view
//              stores and closes, expanded view offers DONE. A tick that
//              comes before the dump before has left our send queue waits
//              for it: each dump goes one period after the one before, or
//              once that one has left, whichever is later
//   DONE    -> stores the copies (only once a series has ended; before that
//              it is a Cancel, so the mirror never claims unsent programs)
//   Cancel  -> closes without storing, ignored while a series runs
//
// The destination of each copy is taken when the queue is filled, so MIDI
// arriving meanwhile (a new current bank) cannot move the writes.
// Before each dump the series asks whether the output still reaches
// something; when it was closed or lost its connection or its MIDI server,
// or the send queue gave up on a dump, the series stops, tells which
// programs reached the port (left, ProgramTransfer) and which one may have,
// and stores only those that reached it.

#include "base/Port.h"
#include "midi/ProgramTransfer.h"
#include "model/QRN_program.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>

class ProgramWriteSpool : public QObject {
    Q_OBJECT
public:
    static constexpr int QueueSize = 201;
    static constexpr int Slots = 16;
    static constexpr int PeriodMin = 1;
    static constexpr int PeriodMax = 1000;
    static constexpr int PeriodDefault = 150;

    explicit ProgramWriteSpool(QObject* parent = nullptr);

    // ---- filled by a builder ----
    std::array<QByteArray, QueueSize> DATA_DAT;
    std::array<QString, QueueSize> DATA_NAM;
    int DATA_COUNT = 0;
    int DATA_INCR = 0;
    std::array<ProgramPtr, Slots> BCKP{};
    std::array<int, Slots> BCKP_BANK{};  // destination bank of BCKP(p)

    void set_Boxes(const QString& first, const QString& second);
    void reset_BCKP();
    // The 4695-byte dump writing program into (bank, slot), keeping a copy of
    // it for the mirror; empty, keeping nothing, for a bank above 31 or a
    // slot above 15 (or below 0).
    QByteArray Make_Write_Program(const QRN_program& program, int bank, int slot);
    // Appends one entry: its row text and the dump of Make_Write_Program.
    // False when the queue is full or the slot is refused.
    bool queue(const QString& rowText, const QRN_program& program, int bank, int slot);

    // ---- what the window shows ----
    QString Label_A = QStringLiteral("-");
    QString Label_B = QStringLiteral("-");
    QStringList LB;            // one row per sent message
    bool doneVisible = false;  // DONE is offered once a series has ended
    bool isMore = false;
    // A series runs while its timer waits or a dump has not yet left.
    bool running() const { return TimerSpool.isActive() || awaiting_; }
    bool ended() const { return ended_; }
    bool closed() const { return closed_; }
    bool stored() const { return stored_; }

    // ---- handlers ----
    void Event_Open();  // takes the stored period, 150 when outside 1-1000
    void TM_ValueChanged(int value);
    void PushOK_Action() { Transmit_Start_PRG(); }
    void TimerSpool_Action() { Transmit_Continue_PRG(); }
    void ButDone_Action();
    void PushCAN_Action();  // also a press on the window's background
    void a_More(bool show);

    void Transmit_Start_PRG();
    void Transmit_Continue_PRG();
    void Transmit_Stop_Prg();
    void refreshTheBank_Prg();

    QTimer TimerSpool;

Q_SIGNALS:
    void changed();         // labels, rows or DONE changed
    void closeRequested();  // the series is over: the window closes

private:
    void sendEntry(int index);
    void entryAnswered(int index, bool left);
    void paceFromSend();
    void goWhenDue();
    void close();
    bool outputLost();
    void stopForLoss();
    bool ended_ = false;
    bool closed_ = false;
    bool stored_ = false;
    int sentUpTo_ = 0;       // entries 0 .. sentUpTo_-1 have left
    bool awaiting_ = false;  // a dump was sent and has not left yet
    bool due_ = false;       // its period is over: the next goes once it has left
    int series_ = 0;         // OK pressed again starts a new series
    ProgramTransfer transfer_;
};

namespace WinPrgSend_supportModule {
// The period a window opens with: the stored one when within 1-1000, else 150.
int validPeriod(int stored);
QString periodCaption(int period);  // "150 mS"
}  // namespace WinPrgSend_supportModule

// How the series reaches its window (WinPrgSend installs itself).
class SpoolWindowPort {
public:
    virtual ~SpoolWindowPort() = default;
    // Shows the series modally and returns once it is closed; the default
    // shows nothing, which drops the series like a Cancel.
    virtual void showModal(ProgramWriteSpool& /*spool*/) {}
};
inline Port<SpoolWindowPort> spoolWindowPort;
