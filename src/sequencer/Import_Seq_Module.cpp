#include "sequencer/Import_Seq_Module.h"

#include "base/Seams.h"
#include "base/StateReset.h"
#include "base/WholeFile.h"

#include <QFileInfo>
#include <algorithm>

namespace {
constexpr int kHeader = 6;  // program dump; the edit-buffer dump has 4
constexpr int kEditMessage = 1176;
constexpr int kNameAt = 107;
constexpr int kNameLength = 20;
constexpr int kNotesAt = 128;
constexpr int kVelocitiesAt = 192;
constexpr int kTrackStride = 128;
constexpr int kTracks = 5;
constexpr int kSteps = 64;

StateReset::Entry resetMe{"Import_Seq_Module", [] { Import_Seq_Module::SCBank.reset(); }};

quint8 byteAt(const QByteArray& data, int i) { return i < data.size() ? quint8(data[i]) : 0; }
}  // namespace

QByteArray SC_Program_Bank::UnPackData_Z6(const QByteArray& message) {
    int from = 0;
    if (message.size() == kRecord)
        from = kHeader;
    else if (message.size() == kEditMessage)
        from = 4;
    else
        return {};
    QByteArray out(kDecoded, '\0');
    const auto* p = reinterpret_cast<const quint8*>(message.constData()) + from;
    const int payload = int(message.size()) - from;
    // Whole groups only: a head byte and seven data bytes, bit k of the head
    // being bit 7 of data byte k. The short last group and the closing byte
    // are never read, so the last two decoded bytes stay zero.
    int o = 0;
    for (int g = 0; g + 8 <= payload && o + 7 <= kDecoded; g += 8, o += 7) {
        const quint8 head = p[g];
        for (int k = 0; k < 7; ++k) out[o + k] = char((p[g + 1 + k] & 0x7F) | (((head >> k) & 1) << 7));
    }
    return out;
}

int SC_Program_Bank::get_Seq_Length(int first, const QByteArray& data) {
    for (int i = first; i < first + kSteps; ++i)
        if (byteAt(data, i) < 128) return i - first - 1;
    return kSteps - 1;
}

void SC_Program_Bank::Import_Z6(QRN_program& program, const QByteArray& data) {
    program.Initialize_Zero();
    program.SetNameA(data.mid(kNameAt, kNameLength));
    // A sequence is at least one step long: a bank whose first step has no
    // length mark would otherwise give a length the instrument cannot take.
    program.SetSQ_Len(std::max(0, get_Seq_Length(kVelocitiesAt, data)));
    for (int t = 0; t < kTracks; ++t) {
        QByteArray notes(kSteps, '\0'), vels(kSteps, '\0'), rests(kSteps, '\0'), ties(kSteps, '\0');
        for (int s = 0; s < kSteps; ++s) {
            const quint8 n = byteAt(data, kNotesAt + kTrackStride * t + s);
            const quint8 v = byteAt(data, kVelocitiesAt + kTrackStride * t + s);
            ties[s] = char(n > 127 ? 1 : 0);
            notes[s] = char(n & 0x7F);
            rests[s] = char(v == 0 ? 1 : 0);
            vels[s] = char(v & 0x7F);
        }
        program.SetSq_TrackNotes(t, notes);
        program.SetSq_TrackVels(t, vels);
        program.SetSq_TrackRests(t, rests);
        program.SetSq_TrackTies(t, ties);
    }
}

void SC_Program_Bank::setBank(const QByteArray& file) {
    if (file.size() < 1000) return;
    NumOfSeq = -1;
    Bank_Type = quint8(file[2]);
    if ((Bank_Type != 45 && Bank_Type != 46) || file.size() != kFileSize) return;
    for (int i = 0; i < kPrograms; ++i) {
        auto p = std::make_shared<QRN_program>();
        Import_Z6(*p, UnPackData_Z6(file.mid(qsizetype(i) * kRecord, kRecord)));
        Z5B[size_t(i)] = std::move(p);
    }
    NumOfSeq = kPrograms - 1;
}

namespace Import_Seq_Module {

std::unique_ptr<SC_Program_Bank> bankOfFile(const QString& path) {
    auto bank = std::make_unique<SC_Program_Bank>();
    if (path.isEmpty()) return bank;
    const QString name = QFileInfo(path).fileName();
    const auto tell = [&](const QString& why) {
        Seams::prompt().message(QStringLiteral("\"%1\" %2: no sequences were imported.").arg(name, why));
    };
    const auto wrongSize = [&](qint64 size) {
        tell(QStringLiteral("is not a bank of 100 programs (%1 bytes, not 117,800)").arg(size));
    };
    // A regular file of another size is refused before a byte of it is read.
    // Anything else (gone, a pipe, a folder, not ours to read) is opened, so
    // the user hears the real reason, not a size it never had.
    if (const QFileInfo info(path); info.isFile() && info.size() != SC_Program_Bank::kFileSize) {
        wrongSize(info.size());
        return bank;
    }
    const WholeFile::ReadResult file = WholeFile::read(path, SC_Program_Bank::kFileSize);
    if (!file.ok()) {
        Seams::prompt().message(WholeFile::unreadableMessage(path, file));
        return bank;
    }
    if (file.bytes.size() != SC_Program_Bank::kFileSize) {
        wrongSize(file.bytes.size());
        return bank;
    }
    bank->setBank(file.bytes);
    if (bank->NumOfSeq < 0) tell(QStringLiteral("holds no program bank this import reads"));
    return bank;
}

void Load_Syx_Bank() {
    const QString path =
        Seams::fileDialogs().openFile(DialogTitle, {Seams::FileFilter{QStringLiteral("Raw Sysex Data"), {"syx"}}});
    SCBank = bankOfFile(path);
}

}  // namespace Import_Seq_Module
