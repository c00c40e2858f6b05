#include "midi/ProgramTransfer.h"

#include "base/Seams.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiTransport.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"

#include <QStringList>

namespace {
void note(QList<QPair<int, int>>& reached, int bank, int slot) {
    if (!reached.contains({bank, slot})) reached.append({bank, slot});
}
}  // namespace

void ProgramTransfer::reached(int bank, int slot) { note(*reached_, bank, slot); }

QString ProgramTransfer::reachedText() const {
    const QList<QPair<int, int>>& list = *reached_;
    if (list.isEmpty()) return QStringLiteral("none");
    QStringList runs;
    for (qsizetype i = 0; i < list.size();) {
        qsizetype last = i;
        while (last + 1 < list.size() && list[last + 1].first == list[i].first &&
               list[last + 1].second == list[last].second + 1)
            ++last;
        QString text = Declaration_Module::FormatPrg(list[i].first, list[i].second);
        if (last > i) text += QStringLiteral("-%1").arg(list[last].second + 1, 2, 10, QLatin1Char('0'));
        runs << text;
        i = last + 1;
    }
    return runs.join(QStringLiteral(", "));
}

QString ProgramTransfer::lostCause() {
    return MidiTransport::outputOpen() ? QStringLiteral("The MIDI output lost its connection or its MIDI server")
                                       : QStringLiteral("The MIDI output was closed");
}

QString ProgramTransfer::lostWhy() { return lostCause() + QStringLiteral(": the transfer stopped."); }

QString ProgramTransfer::lostText() const {
    return lostWhy() + QStringLiteral("\nPrograms that reached the port: ") + reachedText() +
           QStringLiteral(".\nThe others were not sent; the bank mirror keeps what it held for them.");
}

void ProgramTransfer::tellLost() const { Seams::prompt().message(lostText()); }

QString ProgramTransfer::notWrittenText(int bank, int slot) {
    return lostCause() + QStringLiteral(": program ") + Declaration_Module::FormatPrg(bank, slot) +
           QStringLiteral(" was not written.\nThe bank mirror keeps what it held for it.");
}

std::function<void(bool)> ProgramTransfer::noting(int bank, int slot, std::function<void(bool)> then) const {
    // A transfer ended or started over before the answer came hears nothing.
    return [ledger = std::weak_ptr(reached_), bank, slot, then = std::move(then)](bool left) {
        const auto reached = ledger.lock();
        if (!reached) return;
        if (left) note(*reached, bank, slot);
        then(left);
    };
}

bool ProgramTransfer::sendOne(const QByteArray& dump, int bank, int slot, std::function<void(bool left)> then) {
    if (!MidiTransport::outputReaches()) return false;
    const quint64 mark = MidiTransport::sendMark();
    MIDI_Module::Send_sysex(dump);
    MidiTransport::whenLeft(mark, noting(bank, slot, std::move(then)));
    return true;
}

bool ProgramTransfer::writeOne(const Write& write, std::function<void(bool left)> then) {
    if (!MidiTransport::outputReaches()) return false;
    if (!write.program || !ZZZZZ::Send_Write_Program(*write.program, write.bank, write.slot, write.refresh,
                                                     noting(write.bank, write.slot, then)))
        then(true);
    return true;
}

namespace {
// A run of writeEach: holds itself through the callbacks of its programs.
struct EachRun : std::enable_shared_from_this<EachRun> {
    ProgramTransfer transfer;
    std::vector<ProgramTransfer::Write> writes;
    std::function<void(const ProgramTransfer::Write&)> landed;
    size_t next = 0;

    void step() {
        if (next >= writes.size()) return;
        const ProgramTransfer::Write& w = writes[next];
        const bool sent = transfer.writeOne(w, [self = shared_from_this()](bool left) {
            if (!left) {
                self->transfer.tellLost();
                return;
            }
            if (self->landed) self->landed(self->writes[self->next]);
            ++self->next;
            self->step();
        });
        if (!sent) transfer.tellLost();
    }
};
}  // namespace

void ProgramTransfer::writeEach(std::vector<Write> writes, std::function<void(const Write&)> landed) {
    auto run = std::make_shared<EachRun>();
    run->writes = std::move(writes);
    run->landed = std::move(landed);
    run->step();
}

bool ProgramTransfer::writeSingle(const QRN_program& program, int bank, int slot, std::function<void()> wrote) {
    if (!MidiTransport::outputReaches()) {
        Seams::prompt().message(notWrittenText(bank, slot));
        return false;
    }
    return ZZZZZ::Send_Write_Program(program, bank, slot, true, [bank, slot, wrote = std::move(wrote)](bool left) {
        if (!left) {
            Seams::prompt().message(notWrittenText(bank, slot));
            return;
        }
        if (wrote) wrote();
    });
}
