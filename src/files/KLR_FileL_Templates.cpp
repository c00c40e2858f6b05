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

// The whole blocks of data[from, from + size), each copied once into its template.
int appendBlocks(Seq_Module::TemplateCollection& to, const QByteArray& data, qsizetype from, qsizetype size) {
    const int n = int(size / BlockSize);
    to.items.reserve(to.items.size() + size_t(n));
    for (int i = 0; i < n; ++i) to.add(QByteArray(data.constData() + from + qsizetype(i) * BlockSize, BlockSize));
    return n;
}

int appendBlocks(Seq_Module::TemplateCollection& to, const QByteArray& payload) {
    return appendBlocks(to, payload, 0, payload.size());
}

int loadKind(TemplateKind kind, const QByteArray& contents) {
    const KindInfo k = info(kind);
    // The payload is cut straight from the file: a large library is not
    // copied whole first.
    const MarkerSearch::Span span = MarkerSearch::spanBetween(k.start, k.end, contents, MarkerSearch::ContainerEndFrom);
    return appendBlocks(k.collection, contents, span.from, span.size);
}

}  // namespace

QByteArray Save_Sequencer_Templates() { return collect(TemplateKind::Sequencer); }
QByteArray Save_Flt_Templates() { return collect(TemplateKind::Filter); }
QByteArray Save_Arp_Templates() { return collect(TemplateKind::Arpeggiator); }

int Load_Sequencer_Templates(const QByteArray& contents) { return loadKind(TemplateKind::Sequencer, contents); }
int Load_Sequencer_Templates_Data(const QByteArray& payload) { return appendBlocks(Seq_Module::SEQ_COL, payload); }
int Load_Flt_Templates(const QByteArray& contents) { return loadKind(TemplateKind::Filter, contents); }
int Load_Flt_Templates_Data(const QByteArray& payload) { return appendBlocks(Seq_Module::FLT_COL, payload); }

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
    if (loadKind(kind, file.bytes) > 0 || bareMarkers) return;
    UserFile::setAside(path, QStringLiteral("it holds no templates"), [&](const QString& aside) {
        return QStringLiteral("\"%1\" holds no templates and could not be used. %2")
            .arg(name, aside.isEmpty() ? QStringLiteral("It was left in place.")
                                       : QStringLiteral("It was kept as ") + aside + QLatin1Char('.'));
    });
}

bool Save_Automatic_Templates(TemplateKind kind, QString* error) {
    const QString name = Automatic_Template_File(kind);
    if (name.isEmpty()) return false;
    return PrefFiles_Module::writeGuarded(PrefFiles_Module::PREFER_FOLDER() + name, collect(kind), error);
}

}  // namespace KLR_FileL_Module
