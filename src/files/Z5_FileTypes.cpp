/*
 * Builds the ten file-type descriptors once into a fixed table and hands them out by reference
 * through named accessors. It also turns lists of them into dialog filters or a ";"-joined text.
 * Each descriptor's extension string is split into suffixes, which drive both its dialog filter
 * and whether a dropped file's name is accepted.
 */
#include "files/Z5_FileTypes.h"

#include <QFileInfo>
#include <array>

QStringList Z5_FileType::suffixes() const {
    QStringList out;
    // ".zeru5_bank;.syx" gives {"zeru5_bank", "syx"}: empty pieces, surrounding spaces and one
    // leading dot are dropped.
    for (QString e : extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        e = e.trimmed();
        if (e.startsWith(QLatin1Char('.'))) e.remove(0, 1);
        if (!e.isEmpty()) out << e;
    }
    return out;
}

bool Z5_FileType::accepts(const QString& filePath) const {
    const QString fileName = QFileInfo(filePath).fileName();
    for (const QString& s : suffixes())
        if (fileName.endsWith(QLatin1Char('.') + s, Qt::CaseInsensitive) && fileName.size() > s.size() + 1) return true;
    return false;
}

namespace Z5_FileTypes {
namespace {

// The order here is the table's order and the order all() returns; kCount sizes the table.
enum Index { kSingle, kBank, kLib, kSyx, kAll, kSeq, kFilter, kArp, kCollection, kBanks, kCount };

std::array<Z5_FileType, kCount> g_types;
bool g_made = false;

// macType, mimeType and conformsTo are left empty, and every type is marked imported.
Z5_FileType make(const char* name, const char* extensions, const char* macCreator = "") {
    Z5_FileType t;
    t.name = QString::fromLatin1(name);
    t.extensions = QString::fromLatin1(extensions);
    t.macType = QString();
    t.macCreator = QString::fromLatin1(macCreator);
    t.mimeType = QString();
    t.imported = true;
    t.conformsTo = QString();
    return t;
}

// Makes the table on first use, so any accessor works before _Initialize is called.
const Z5_FileType& get(Index i) {
    if (!g_made) _Initialize();
    return g_types[size_t(i)];
}

}  // namespace

void _Initialize() {
    if (g_made) return;
    g_types[kSingle] = make("ZERU 5 Program", ".zeru5_prog");
    g_types[kBank] = make("ZERU 5 Program Bank", ".zeru5_bank");
    g_types[kLib] = make("ZERU 5 Program Library", ".zeru5_lib");
    g_types[kSyx] = make("Raw Sysex Data", ".syx", "PE01");
    g_types[kAll] = make("ZERU 5 All Banks Data", ".zeru5");
    g_types[kSeq] = make("ZERU 5 Sequencer Templates", ".zeru5_seq");
    g_types[kFilter] = make("ZERU 5 Filter Templates", ".zeru5_filter");
    g_types[kArp] = make("ZERU 5 Arp Templates", ".zeru5_arp");
    g_types[kCollection] = make("ZERU 5 Banks Collection", ".zeru5_bankcol");
    // Carries two extensions, so its filter offers both and it accepts either kind of name.
    g_types[kBanks] = make("ZERU 5 Banks", ".zeru5_bank;.syx");
    g_made = true;
}

const Z5_FileType& Z5_SingleProgram() { return get(kSingle); }
const Z5_FileType& Z5_ProgramBank() { return get(kBank); }
const Z5_FileType& Z5_Library() { return get(kLib); }
const Z5_FileType& RawSysex() { return get(kSyx); }
const Z5_FileType& Z5_AllData() { return get(kAll); }
const Z5_FileType& Z5SequencerTemplates() { return get(kSeq); }
const Z5_FileType& Z5FilterTemplates() { return get(kFilter); }
const Z5_FileType& Z5ArpTemplates() { return get(kArp); }
const Z5_FileType& BanksCollection() { return get(kCollection); }
const Z5_FileType& ZERU5Banks() { return get(kBanks); }

std::vector<const Z5_FileType*> all() {
    std::vector<const Z5_FileType*> out;
    // The pointers point into the static table, so they stay valid for the run.
    for (int i = 0; i < kCount; ++i) out.push_back(&get(Index(i)));
    return out;
}

std::vector<Seams::FileFilter> filters(std::initializer_list<const Z5_FileType*> types) {
    std::vector<Seams::FileFilter> out;
    for (const Z5_FileType* t : types)
        if (t) out.push_back(t->filter());
    return out;
}

QString text(std::initializer_list<const Z5_FileType*> types) {
    QStringList names;
    for (const Z5_FileType* t : types)
        if (t) names << t->name;
    return names.join(QLatin1Char(';'));
}

}  // namespace Z5_FileTypes
