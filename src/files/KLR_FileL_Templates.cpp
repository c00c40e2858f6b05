#include "files/KLR_FileL_Templates.h"

#include "base/PrefFiles_Module.h"
#include "base/StateReset.h"
#include "base/UserFile.h"
#include "files/FileSizes.h"
#include "files/KLR_FileL_Module.h"
#include "files/MarkerSearch.h"
#include "sequencer/Seq_Module.h"

#include <array>

namespace KLR_FileL_Module {
namespace {

struct KindInfo {
    const QByteArray& start;
    const QByteArray& end;
    Seq_Module::TemplateCollection& collection;
    const char* autoFile;  // nullptr: no automatic file
};

KindInfo info(TemplateKind kind) {
    switch (kind) {
        case TemplateKind::Sequencer:
            return {SeqTmpl_Start, SeqTmpl_End, Seq_Module::SEQ_COL, "zeru5seqlib.ini"};
        case TemplateKind::Filter:
            return {FltTmpl_Start, FltTmpl_End, Seq_Module::FLT_COL, "zeru5fltlib.ini"};
        case TemplateKind::Arpeggiator:
            break;
    }
    return {ArpTmpl_Start, ArpTmpl_End, Seq_Module::ARP_COL, nullptr};
}

std::array<bool, 3> g_autoLoaded{};
StateReset::Entry resetAutoLoaded{"KLR_FileL_Templates", [] {
                                      g_autoLoaded = {};
                                      Seq_Module::SEQ_COL = {};
                                      Seq_Module::FLT_COL = {};
                                      Seq_Module::ARP_COL = {};
                                  }};

QByteArray collect(TemplateKind kind) {
    const KindInfo k = info(kind);
    QByteArray payload;
    for (const ProgramPtr& p : k.collection.items)
        if (p) payload += p->Data;
    return Wrap_Container(k.start, payload, k.end);
}

// Why a payload of `size` bytes cannot be taken as whole templates; "" when it can.
// A payload that does not fill whole blocks lost or gained bytes somewhere
// inside: every template after that place would be made of pieces of two, so
// none is taken.
QString payloadDamage(qsizetype size) {
    return size % BlockSize ? QStringLiteral("it is damaged (its templates do not fill whole records)") : QString();
}

// The whole blocks of data[from, from + size), each copied once into its template.
int appendBlocks(Seq_Module::TemplateCollection& to, const QByteArray& data, qsizetype from, qsizetype size) {
    const int n = int(size / BlockSize);
    to.items.reserve(to.items.size() + size_t(n));
    for (int i = 0; i < n; ++i) to.add(QByteArray(data.constData() + from + qsizetype(i) * BlockSize, BlockSize));
    return n;
}

int appendWhole(Seq_Module::TemplateCollection& to, const QByteArray& payload, QString* damage) {
    const QString why = payloadDamage(payload.size());
    if (damage) *damage = why;
    return why.isEmpty() ? appendBlocks(to, payload, 0, payload.size()) : 0;
}

int loadKind(TemplateKind kind, const QByteArray& contents, QString* damage) {
    const KindInfo k = info(kind);
    if (damage) damage->clear();
    const qsizetype s = contents.indexOf(k.start);
    if (s < 0) return 0;  // no templates of this kind, which is no damage
    // The payload is cut straight from the file: a large library is not
    // copied whole first. As in the program library, the end marker is the
    // one a whole number of records puts there, so a template named like it
    // does not end the list early.
    const qsizetype from = s + k.start.size();
    const qsizetype e = MarkerSearch::endMarkerAt(k.end, contents, MarkerSearch::ContainerEndFrom, from, BlockSize);
    // The markers of an empty list stand too close to the start to count:
    // such a file holds nothing, and is whole.
    if (e < 0 && contents.indexOf(k.start + k.end) != s) {
        if (damage) *damage = QStringLiteral("it is cut short (its closing marker is missing)");
        return 0;
    }
    const qsizetype size = e < 0 ? 0 : e - from;
    const QString why = payloadDamage(size);
    if (damage) *damage = why;
    return why.isEmpty() ? appendBlocks(k.collection, contents, from, size) : 0;
}

}  // namespace

QByteArray Save_Sequencer_Templates() { return collect(TemplateKind::Sequencer); }
QByteArray Save_Flt_Templates() { return collect(TemplateKind::Filter); }
QByteArray Save_Arp_Templates() { return collect(TemplateKind::Arpeggiator); }

int Load_Sequencer_Templates(const QByteArray& contents, QString* damage) {
    return loadKind(TemplateKind::Sequencer, contents, damage);
}
int Load_Sequencer_Templates_Data(const QByteArray& payload, QString* damage) {
    return appendWhole(Seq_Module::SEQ_COL, payload, damage);
}
int Load_Flt_Templates(const QByteArray& contents, QString* damage) {
    return loadKind(TemplateKind::Filter, contents, damage);
}
int Load_Flt_Templates_Data(const QByteArray& payload, QString* damage) {
    return appendWhole(Seq_Module::FLT_COL, payload, damage);
}

QString Automatic_Template_File(TemplateKind kind) {
    const char* name = info(kind).autoFile;
    return name ? QString::fromLatin1(name) : QString();
}

void Load_Automatic_Templates(TemplateKind kind) {
    const QString name = Automatic_Template_File(kind);
    bool& loaded = g_autoLoaded[size_t(kind)];
    if (name.isEmpty() || loaded) return;
    loaded = true;
    const QString path = PrefFiles_Module::PREFER_FOLDER() + name;
    const WholeFile::ReadResult file = PrefFiles_Module::readGuarded(path, FileSizes::Library);
    if (!file.ok() || file.bytes.isEmpty()) return;  // an unreadable file is guarded by the read
    // An empty collection is written as the two markers alone (26 bytes),
    // which hold no payload: that is a sound file, not a damaged one.
    const KindInfo k = info(kind);
    const bool bareMarkers = file.bytes == k.start + k.end;
    QString damage;
    if (loadKind(kind, file.bytes, &damage) > 0 || bareMarkers) return;
    // Nothing of a damaged file is taken, so nothing of it is written back;
    // the file itself is kept for the user.
    const QString why = damage.isEmpty() ? QStringLiteral("it holds no templates") : damage;
    UserFile::setAside(path, why, [&](const QString& aside) {
        return QStringLiteral("\"%1\" could not be used: %2. %3")
            .arg(name, why,
                 aside.isEmpty() ? QStringLiteral("It was left in place and will not be overwritten.")
                                 : QStringLiteral("It was kept as ") + aside + QLatin1Char('.'));
    });
}

bool Save_Automatic_Templates(TemplateKind kind, QString* error) {
    const QString name = Automatic_Template_File(kind);
    if (name.isEmpty()) return false;
    return PrefFiles_Module::writeGuarded(PrefFiles_Module::PREFER_FOLDER() + name, collect(kind), error);
}

}  // namespace KLR_FileL_Module
