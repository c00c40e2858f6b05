/*
 * Carries programs into the instrument's bank slots and keeps, for each transfer, a ledger of the
 * slots whose program left for the port and those that may have. writeOne and sendOne first check
 * that the output reaches something, then wrap the caller's continuation with noting, which
 * records the fate in the ledger through a weak pointer. writeEach chains writes through a run
 * that owns itself and moves on only once the write before it left. It stops and tells the loss at
 * the first write that did not leave. writeSingle sends one program and tells its own messages
 * instead of keeping a ledger.
 */
#include "midi/ProgramTransfer.h"

#include "base/Seams.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiTransport.h"
#include "midi/ProgramSelection.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"

#include <QStringList>

namespace {
// Each (bank, slot) is kept once, in the order it was first noted, so a slot sent again does not
// appear twice in the text.
void note(QList<QPair<int, int>>& noted, int bank, int slot) {
    if (!noted.contains({bank, slot})) noted.append({bank, slot});
}

// In sending order, as runs of neighbouring slots: "U-5 01-10, U-6 01".
QString runsText(const QList<QPair<int, int>>& list) {
    QStringList runs;
    for (qsizetype i = 0; i < list.size();) {
        qsizetype last = i;
        // A run goes on only while the bank stays the same and the slot is exactly one more than
        // the one before. A gap or a new bank starts a new run.
        while (last + 1 < list.size() && list[last + 1].first == list[i].first &&
               list[last + 1].second == list[last].second + 1)
            ++last;
        QString text = Declaration_Module::FormatPrg(list[i].first, list[i].second);
        // The end of a run is written as its last slot plus one, in two digits. For slots 0, 1 and
        // 2 of one bank, followed by slot 0 of the next bank, the first run ends in "-03" and the
        // last entry stands alone.
        if (last > i) text += QStringLiteral("-%1").arg(list[last].second + 1, 2, 10, QLatin1Char('0'));
        runs << text;
        i = last + 1;
    }
    return runs.join(QStringLiteral(", "));
}
}  // namespace

void ProgramTransfer::reached(int bank, int slot) { note(noted_->reached, bank, slot); }

QString ProgramTransfer::reachedText() const {
    return noted_->reached.isEmpty() ? QStringLiteral("none") : runsText(noted_->reached);
}

QString ProgramTransfer::lostCause() {
    return MidiTransport::outputOpen() ? QStringLiteral("The MIDI output lost its connection or its MIDI server")
                                       : QStringLiteral("The MIDI output was closed");
}

QString ProgramTransfer::lostWhy() { return lostCause() + QStringLiteral(": the transfer stopped."); }

QString ProgramTransfer::lostText() const {
    QString text = lostWhy() + QStringLiteral("\nPrograms that reached the port: ") + reachedText() + QLatin1Char('.');
    // The line about what may have reached the instrument is added only when some program was
    // handed over without being vouched for. Its wording follows the count.
    if (!noted_->mayHave.isEmpty())
        text += QLatin1Char('\n') + runsText(noted_->mayHave) +
                QStringLiteral(" may have reached the instrument; the bank mirror keeps what it held for ") +
                (noted_->mayHave.size() == 1 ? QStringLiteral("it.") : QStringLiteral("them."));
    return text + QStringLiteral("\nThe others were not sent; the bank mirror keeps what it held for them.");
}

void ProgramTransfer::tellLost() const { Seams::prompt().message(lostText()); }

namespace {
QString singleWriteText(int bank, int slot, const char* fate) {
    return ProgramTransfer::lostCause() + QStringLiteral(": program ") + Declaration_Module::FormatPrg(bank, slot) +
           QLatin1Char(' ') + QLatin1String(fate) + QStringLiteral(".\nThe bank mirror keeps what it held for it.");
}
}  // namespace

QString ProgramTransfer::notWrittenText(int bank, int slot) { return singleWriteText(bank, slot, "was not written"); }

QString ProgramTransfer::mayHaveBeenWrittenText(int bank, int slot) {
    return singleWriteText(bank, slot, "may have been written");
}

std::function<void(SendFate)> ProgramTransfer::noting(int bank, int slot, std::function<void(SendFate)> then) const {
    // A transfer ended or started over before the answer came hears nothing.
    return [ledger = std::weak_ptr(noted_), bank, slot, then = std::move(then)](SendFate fate) {
        const auto noted = ledger.lock();
        if (!noted) return;
        // Only Left and MayHaveLeft leave a mark in the ledger; any other fate reaches `then`
        // unnoted.
        if (fate == SendFate::Left) note(noted->reached, bank, slot);
        if (fate == SendFate::MayHaveLeft) note(noted->mayHave, bank, slot);
        then(fate);
    };
}

bool ProgramTransfer::sendOne(const QByteArray& dump, int bank, int slot, std::function<void(SendFate)> then) {
    if (!MidiTransport::outputReaches()) return false;
    const quint64 mark = MidiTransport::sendMark();
    MIDI_Module::Send_sysex(dump);
    // The write is recorded at once, before its fate is known, so replies to the requests for this
    // slot that went earlier are judged against it.
    ProgramSelection::slotWritten(bank, slot);
    MidiTransport::whenLeft(mark, noting(bank, slot, std::move(then)));
    return true;
}

bool ProgramTransfer::writeOne(const Write& write, std::function<void(SendFate)> then) {
    if (!MidiTransport::outputReaches()) return false;
    // `then` is copied rather than moved because it is used again below. When there is no program,
    // or Send_Write_Program returns false, `then` hears Left here, so a series passes over that
    // write and goes on.
    if (!write.program || !ZZZZZ::Send_Write_Program(*write.program, write.bank, write.slot, write.refresh,
                                                     noting(write.bank, write.slot, then)))
        then(SendFate::Left);
    return true;
}

namespace {
// A run of writeEach: holds itself through the callbacks of its programs.
struct EachRun : std::enable_shared_from_this<EachRun> {
    ProgramTransfer transfer;
    std::vector<ProgramTransfer::Write> writes;
    std::function<void(const ProgramTransfer::Write&)> landed;
    std::function<void()> allLeft;
    size_t next = 0;

    void step() {
        if (next >= writes.size()) {
            if (allLeft) allLeft();
            return;
        }
        const ProgramTransfer::Write& w = writes[next];
        // The callback holds the run alive until it comes. `landed` sees writes[next] before
        // `next` moves on.
        const bool sent = transfer.writeOne(w, [self = shared_from_this()](SendFate fate) {
            // Any fate other than Left ends the series. The rest are not sent, and allLeft is
            // never called.
            if (fate != SendFate::Left) {
                self->transfer.tellLost();
                return;
            }
            if (self->landed) self->landed(self->writes[self->next]);
            ++self->next;
            self->step();
        });
        // Nothing went and no callback will come, so the loss is told here.
        if (!sent) transfer.tellLost();
    }
};
}  // namespace

void ProgramTransfer::writeEach(std::vector<Write> writes, std::function<void(const Write&)> landed,
                                std::function<void()> allLeft) {
    // The run must be owned by a shared_ptr before step, because step calls shared_from_this.
    auto run = std::make_shared<EachRun>();
    run->writes = std::move(writes);
    run->landed = std::move(landed);
    run->allLeft = std::move(allLeft);
    run->step();
}

bool ProgramTransfer::writeSingle(const QRN_program& program, int bank, int slot, std::function<void()> wrote) {
    if (!MidiTransport::outputReaches()) {
        Seams::prompt().message(notWrittenText(bank, slot));
        return false;
    }
    // The result is Send_Write_Program's own. When the fate is not Left, the message tells whether
    // the program may have been written or was not written at all, and `wrote` is not called.
    return ZZZZZ::Send_Write_Program(program, bank, slot, true, [bank, slot, wrote = std::move(wrote)](SendFate fate) {
        if (fate != SendFate::Left) {
            Seams::prompt().message(fate == SendFate::MayHaveLeft ? mayHaveBeenWrittenText(bank, slot)
                                                                  : notWrittenText(bank, slot));
            return;
        }
        if (wrote) wrote();
    });
}
