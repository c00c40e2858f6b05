#include "midi/ProgramTransfer.h"

#include "base/Seams.h"
#include "midi/MidiTransport.h"
#include "midi/ZZZZZ.h"
#include "model/Declaration_Module.h"

#include <QStringList>

void ProgramTransfer::reached(int bank, int slot) {
    if (!reached_.contains({bank, slot})) reached_.append({bank, slot});
}

QString ProgramTransfer::reachedText() const {
    if (reached_.isEmpty()) return QStringLiteral("none");
    QStringList runs;
    for (qsizetype i = 0; i < reached_.size();) {
        qsizetype last = i;
        while (last + 1 < reached_.size() && reached_[last + 1].first == reached_[i].first &&
               reached_[last + 1].second == reached_[last].second + 1)
            ++last;
        QString text = Declaration_Module::FormatPrg(reached_[i].first, reached_[i].second);
        if (last > i) text += QStringLiteral("-%1").arg(reached_[last].second + 1, 2, 10, QLatin1Char('0'));
        runs << text;
        i = last + 1;
    }
    return runs.join(QStringLiteral(", "));
}

QString ProgramTransfer::lostWhy() {
    return (MidiTransport::outputOpen() ? QStringLiteral("The MIDI output lost its connection or its MIDI server")
                                        : QStringLiteral("The MIDI output was closed")) +
           QStringLiteral(": the transfer stopped.");
}

QString ProgramTransfer::lostText() const {
    return lostWhy() + QStringLiteral("\nPrograms that reached the port: ") + reachedText() +
           QStringLiteral(".\nThe others were not sent; the bank mirror keeps what it held for them.");
}

void ProgramTransfer::tellLost() const { Seams::prompt().message(lostText()); }

bool ProgramTransfer::writeEach(std::initializer_list<Write> writes) {
    return writeEach<std::initializer_list<Write>>(writes);
}

bool ProgramTransfer::writeOne(const Write& write) {
    if (!MidiTransport::outputReaches()) {
        tellLost();
        return false;
    }
    if (ZZZZZ::Send_Write_Program(*write.program, write.bank, write.slot, true)) reached(write.bank, write.slot);
    return true;
}
