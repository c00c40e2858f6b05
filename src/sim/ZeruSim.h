#pragma once
// A simulated ZERU 5: the instrument as the editor sees it over MIDI, for
// tests and for the zeru5-sim program.
//
// Feed it raw MIDI bytes with receive(), cut into packets any way (running
// status, real-time bytes and SysEx spread over several packets are fine).
// It keeps 32 banks x 16 programs, an edit buffer, 33 global parameters and
// four play lists, and answers like the instrument:
//   F0 01 35 05 bank prog F7   -> program dump   F0 01 35 02 bank prog <4688> F7
//   F0 01 35 06 F7             -> edit dump      F0 01 35 03 <4688> F7
//   F0 01 35 0E F7             -> global dump    F0 01 35 0F 00 <33 values> F7
//   F0 01 35 5D F7             -> play lists     F0 01 35 5C <320 bytes> F7
//   F0 7E <any> 06 01 F7       -> identity reply F0 7E 7F 06 02 01 <35|36> 00 00 00 maj min 00 00 F7
// A received program dump (02) is stored in its slot, an edit dump (03) in the
// edit buffer; an NRPN (control changes 99, 98, 6, 38 on its channel) changes
// the edit buffer (numbers below 4096, through the NRPN map) or a global
// parameter (4096-4122, rising over the settings that exist); bank select (32) and program change load a slot into
// the edit buffer. Everything received is logged, message by message.
//
// Replies leave through the reply sink, each with the delay the simulator was
// told to answer after (0 by default); the caller delivers them, honouring
// the delay with a QTimer if it likes. Misbehaviour for tests:
//   Silent    answers nothing
//   OtherSlot answers a program request with the next program's slot
//   Garbage   answers with F0, the header, then noise, one byte short, F7
//
//   ZeruSim sim;
//   sim.setReplySink([](const QByteArray& m, int) { KLR_MIDI_Module::MIDIExclRec(m); });
//   MidiPorts::setOutput(std::make_shared<ZeruSimPort>(sim));

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class ZeruSim {
public:
    enum class Form { Keyboard, Module };
    enum class Behaviour { Normal, Silent, OtherSlot, Garbage };
    using ReplySink = std::function<void(const QByteArray& message, int delayMs)>;
    struct Nrpn {
        int number;
        int value;
    };

    static constexpr int Banks = 32;
    static constexpr int Programs = 16;
    static constexpr int BlockSize = 4096;
    static constexpr int GlobalCount = 33;
    static constexpr int PlayListBytes = 320;

    explicit ZeruSim(Form form = Form::Module);
    static QString name() { return QStringLiteral("ZERU 5 simulator"); }

    // Set-up.
    void setForm(Form form) { form_ = form; }
    Form form() const { return form_; }
    void setChannel(int channel) { channel_ = channel & 0x0F; }
    int channel() const { return channel_; }
    void setOsVersion(int major, int minor) {
        osMajor_ = major & 0x7F;
        osMinor_ = minor & 0x7F;
    }
    void setBehaviour(Behaviour b) { behaviour_ = b; }
    void setReplyDelayMs(int ms) { delayMs_ = ms < 0 ? 0 : ms; }
    void setReplySink(ReplySink sink) { sink_ = std::move(sink); }
    // Maps an NRPN number (0-4095) to its byte offset in the program block,
    // -1 for none. The default is the editor's own catalogue (Zud_2_Module::PAMP),
    // so a knob stored here lands in the byte a later dump shows the editor;
    // while no catalogue is loaded, no NRPN changes the program.
    void setNrpnMap(std::function<int(int)> map) { nrpnMap_ = std::move(map); }

    // Raw MIDI in: one packet.
    void receive(const QByteArray& packet);

    // What it holds.
    QByteArray program(int bank, int prog) const;
    void setProgram(int bank, int prog, const QByteArray& block);
    const QByteArray& editBuffer() const { return edit_; }
    void setEditBuffer(const QByteArray& block);
    int global(int index) const;
    void setGlobal(int index, int value);
    const QByteArray& playLists() const { return playLists_; }
    void setPlayLists(const QByteArray& data);
    int currentBank() const { return curBank_; }
    int currentProgram() const { return curProg_; }

    // What it received: every complete message, SysEx whole.
    const std::vector<QByteArray>& received() const { return received_; }
    std::vector<QByteArray> receivedSysex() const;
    const std::vector<Nrpn>& nrpns() const { return nrpns_; }
    void clearLog();

    // The messages it sends, built from what it holds.
    QByteArray programDump(int bank, int prog) const;
    QByteArray editDump() const;
    QByteArray globalDump() const;
    QByteArray playListDump() const;
    QByteArray identityReply() const;
    // The program a fresh simulator holds in a slot: varied bytes (bit 7 set
    // in many) with a readable name and a category.
    static QByteArray defaultProgram(int bank, int prog);
    // The digest by which the simulator on real ports reports a SysEx it
    // received (32-bit FNV-1a), so that a test can tell which one it was.
    static quint32 messageDigest(const QByteArray& message);
    // A knob turned on the instrument: the NRPN leaves as four control changes.
    void turnKnob(int number, int value);

    // The packing the instrument uses, written independently of the editor's.
    static QByteArray pack(const QByteArray& block);
    static QByteArray unpack(const char* packed);

private:
    void handleMessage(const QByteArray& m);
    void handleSysex(const QByteArray& m);
    void handleControlChange(int controller, int value);
    void reply(QByteArray message);
    QByteArray garble(const QByteArray& message);

    Form form_;
    Behaviour behaviour_ = Behaviour::Normal;
    int channel_ = 0;
    int osMajor_ = 1, osMinor_ = 2;
    int delayMs_ = 0;
    ReplySink sink_;
    std::function<int(int)> nrpnMap_;

    std::array<QByteArray, Banks * Programs> programs_;
    QByteArray edit_;
    QByteArray globals_;
    QByteArray playLists_;
    int curBank_ = 0, curProg_ = 0, bankSelect_ = 0;
    int nrpnMsb_ = -1, nrpnLsb_ = -1, valueMsb_ = 0;

    // Parser state.
    QByteArray pending_;  // the message being gathered
    bool inSysex_ = false;
    unsigned char status_ = 0;  // running status, 0 for none
    int needed_ = 0;
    unsigned noise_ = 0x2545F491u;

    std::vector<QByteArray> received_;
    std::vector<Nrpn> nrpns_;
};
