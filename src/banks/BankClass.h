#pragma once
// Banks on their way into the instrument.
//
// A BankClass is one bank of 16 programs (copied from the bank mirror, from
// the phantom bank on show, or put there by the bank loader); the jobs live
// by bank number in Transmit_Support::P5_Bank. A TransmitRun drives one
// transfer: the job of each source bank in turn writes its 16 programs as
// program dumps into its destination bank, one per tick of the pace
// (WinPrgSend_supportModule::TimerSpoolPeriod, read anew for every program),
// with 300 ms between two banks. The pace runs from each send; a tick that
// comes before the program sent has left our send queue waits for it. Each
// program that leaves is stored in the bank mirror as it leaves, and only
// then; the 32 bank grids are redrawn once, when the transfer's window
// closes.
//
// A transfer does not start without an open MIDI output that reaches
// something. Before each program it asks the output again; when the output
// was closed or lost its last connection or its MIDI server, the transfer
// stops there, tells which programs reached the port and which one may have
// (the mirror holds those that reached it and keeps its earlier programs for
// the rest) and its window closes. Close
// stops every timer of the transfer: a close in the pause between two banks
// does not start the next bank.

#include "banks/Ticker.h"
#include "base/Port.h"
#include "midi/ProgramTransfer.h"
#include "model/QRN_program.h"

#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <memory>

class TransmitRun;

class BankClass {
public:
    static constexpr int Programs = 16;

    explicit BankClass(int bank);

    std::array<ProgramPtr, Programs> PRG{};
    int bank_Index = 0;
    int send_To_Bank = 0;
    int INCR = 0;
    int NumberOfProg = 0;
    bool Bank_OK = false;

    // Writing, driven by the transmit window's run.
    void Transmit_Start(int destination, TransmitRun& run);
    void Transmit_Prog(TransmitRun& run);

    // A job of its own holding copies of the 16 programs of mirror bank
    // `bank`, bound for the same bank; the jobs of P5_Bank are left alone.
    static std::shared_ptr<BankClass> copyOfMirror(int bank);

    QString get_Prog_Format(int p) const;
    static QString get_BankDest_Format(int b);
    static QString get_BankDest_Format_sm(int b);

    // Preparing a transfer; each opens the transmit window once.
    void Send_Bank(int destination, bool autostart);
    void Send_Selected(const QList<int>& sources, const QList<int>& destinations, bool autostart);
    void Send_Banks_ALL(bool autostart);
    void Write_Bank(int destination, bool autostart);
    void Write_Banks_USER(bool autostart);
    void Write_Banks_FACTORY(bool autostart);
    void Write_Banks_ALL(bool autostart);
    void Write_Bank_Phantom(int destination, bool autostart);

private:
    void copyMirrorInto(int b);
    void CopyFromBank(int b);
    void writeRange(int kind, int first, int last, bool autostart);
};

// Jobs a transfer carries itself, in sending order: each goes from its
// bank_Index to its send_To_Bank.
using TransmitJobs = QList<std::shared_ptr<BankClass>>;

// What the preparing operations ask of the transmit window.
class TransmitWindowPort {
public:
    virtual ~TransmitWindowPort() = default;
    // Shows the window for the transfer and returns when it has closed.
    virtual void ShowAndSend(int /*kind*/, const QList<int>& /*sources*/, const QList<int>& /*destinations*/,
                             bool /*autostart*/) {}
};

namespace Transmit_Support {
inline constexpr int kSlots = 41;
inline std::array<std::shared_ptr<BankClass>, kSlots> P5_Bank{};
inline Port<TransmitWindowPort> window;
inline constexpr int kBankPauseMs = 300;
inline constexpr int kPaceAtOpen = 250;
// The shared pace as the transmit window takes it when it opens: a value
// outside 1-1000 becomes 250 (and stays so).
int paceAtOpen();
}  // namespace Transmit_Support

// What a transfer shows; the transmit window implements it.
class TransmitView {
public:
    virtual ~TransmitView() = default;
    virtual void setTitle(const QString& /*text*/) {}
    virtual void setStatus(const QString& /*text*/) {}
    virtual void setProgress(int /*value*/) {}
    virtual void setStartEnabled(bool /*enabled*/) {}
    // The transfer is over: the window closes (and then calls Event_Close).
    virtual void closeWindow() {}
};

class TransmitRun {
public:
    enum Kind { OneBank = 0, AllUser = 1, AllFactory = 2, AllBanks = 3, Chosen = 4 };

    explicit TransmitRun(TransmitView& view);
    ~TransmitRun();
    TransmitRun(const TransmitRun&) = delete;
    TransmitRun& operator=(const TransmitRun&) = delete;

    static QString title(int kind, const QList<int>& sources, const QList<int>& destinations);

    // Steps of ShowAndSend before the window is shown: the lists and the title.
    void setUp(int kind, const QList<int>& sources, const QList<int>& destinations);
    // The same with jobs of the transfer's own in place of P5_Bank's.
    void setUp(int kind, const TransmitJobs& jobs);
    void StartSending();
    void TimerFire_Action();
    void TimerClose_Action();
    void PushClose_Action();
    // The window closes, however: timers stop, the bank grids are redrawn,
    // receive mode ends.
    void Event_Close();

    // Writes program into (bank, slot) through the transfer and arms the
    // next tick with the pace; that tick goes on only once the program has
    // left our send queue. Stops when it did not leave.
    void writeProgram(const QRN_program& program, int bank, int slot);
    QString reachedText() const { return transfer_.reachedText(); }
    // The output went away mid-transfer: stop, tell what reached it, close.
    void stopForLostOutput();

    Ticker& fireTimer() { return fire_; }
    Ticker& closeTimer() { return close_; }
    TransmitView& view() { return view_; }
    bool closing() const { return closing_; }

    int transmit_TYPE = 0;
    QList<int> bank_Source;
    QList<int> bank_Destin;
    bool Started = false;
    int INCR = 0;

private:
    BankClass* currentJob() const;
    void finish();
    void paceFromSend();
    void hasLeft();

    TransmitView& view_;
    TransmitJobs ownJobs_;
    ProgramTransfer transfer_;  // what reached the port
    Ticker fire_;
    Ticker close_;
    bool closing_ = false;
    bool closed_ = false;
    bool leaving_ = false;  // the program last sent has not left yet
    bool due_ = false;      // its period is over: the next goes once it has left
};
