// Arbitrary bytes as every file the editor reads: the three settings files,
// a bank mirror file, the phantom banks file, and the containers of all-data
// and snapshot files. The first byte chooses the reader. Whatever a file
// holds, every mirror slot keeps a whole block, the settings stay in their
// ranges (the transfers' period aside), and a file refused is kept aside, never written over.
#include "FuzzSupport.h"
#include "banks/PhantomClass.h"
#include "base/Preferences_Module.h"
#include "base/WholeFile.h"
#include "files/KLR_FileL_Module.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {
using FuzzSupport::check;
constexpr qint64 kAnySize = qint64(1) << 31;  // read back with no bound of its own

QTemporaryDir* g_dir = nullptr;

QString prefFile(const QString& name) { return g_dir->path() + QLatin1Char('/') + name; }

void writeFile(const QString& name, const QByteArray& bytes) {
    QDir(g_dir->path()).removeRecursively();
    QDir().mkpath(g_dir->path());
    // A plain write: the fuzzer's own set-up needs no trip to the disk.
    QFile f(prefFile(name));
    check(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
}

void checkMirror() {
    for (int b = 0; b < 32; ++b)
        for (int p = 0; p < 16; ++p) {
            const ProgramPtr& slot = Declaration_Module::TX5_PROG[size_t(b)][size_t(p)];
            check(slot && slot->Data.size() == 4096);
        }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        FuzzSupport::makeApplication();
        g_dir = new QTemporaryDir;
        qputenv("ZERU5_PREFS_DIR", g_dir->path().toLocal8Bit());
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    using namespace Preferences_Module;
    switch (data[0] % 8) {
        case 0:
            writeFile(INI_File_Name(), bytes);
            ReadWriteIni(QStringLiteral("R"));
            // The transfers' period is kept as read: each transfer window puts
            // its own start value on one outside the range when it opens.
            check(MIDI_Saved.MIDI_CH >= 0 && MIDI_Saved.MIDI_CH <= 15);
            check(ReadWriteIni(QStringLiteral("W")));
            break;
        case 1:
            writeFile(MIDI_File_Name(), bytes);
            ReadWriteMIDI(QStringLiteral("R"));
            check(ReadWriteMIDI(QStringLiteral("W")));
            break;
        case 2:
            writeFile(PREF_File_Name(), bytes);
            ReadWrite_PREF(true);
            check(Pref_Control[0] == 1 || Pref_Control[0] == -1);
            check(Pref_Control[1] >= 0 && Pref_Control[1] <= 2);
            check(Group_Module::ScaleEdit > 0.0f && Group_Module::ScaleEdit <= kZoomMax);
            check(ReadWrite_PREF(false));
            break;
        case 3:
        case 4: {
            const QString& name =
                data[0] % 8 == 3 ? Declaration_Module::Data_User_File_Name : Declaration_Module::Data_Factory_File_Name;
            writeFile(name, bytes);
            const KLR_FileL_Module::MirrorLoadReport r = KLR_FileL_Module::Load_Mirror_Files();
            checkMirror();
            const auto& report = data[0] % 8 == 3 ? r.user : r.factory;
            // A refused file is never written over while it is in its place.
            if (report.needsAttention()) {
                const KLR_FileL_Module::SaveResult saved =
                    data[0] % 8 == 3 ? KLR_FileL_Module::PreSave_User() : KLR_FileL_Module::PreSave_Factory();
                check(WholeFile::read(prefFile(name), kAnySize).bytes == bytes && !saved.written());
            }
            break;
        }
        case 5: {
            writeFile(QStringLiteral("za5phantombanks.dat"), bytes);
            PhantomClass phantom;
            const bool loaded = phantom.PreLoad_PHANTOM(prefFile(QStringLiteral("za5phantombanks.dat")));
            if (!loaded && phantom.LastLoad.needsAttention()) {
                QString why;
                check(!phantom.PreSave_PHANTOM(prefFile(QStringLiteral("za5phantombanks.dat")), &why));
                check(WholeFile::read(prefFile(QStringLiteral("za5phantombanks.dat")), kAnySize).bytes == bytes);
            }
            break;
        }
        case 6: {
            const QByteArray blocks =
                KLR_FileL_Module::GET_BLOCKS_FROM_FILE(KLR_FileL_Module::Data_Start, KLR_FileL_Module::Data_End, bytes);
            const QByteArray plain =
                KLR_FileL_Module::GET_DATA_FROM_FILE(KLR_FileL_Module::Data_Start, KLR_FileL_Module::Data_End, bytes);
            check(blocks.size() <= bytes.size() && plain.size() <= bytes.size());
            KLR_FileL_Module::Load_Synth_All(bytes, [](const QByteArray& payload, const QString&, int) {
                check(payload.size() == 16 * 65536 || payload.size() == 32 * 65536);
            });
            break;
        }
        default:
            KLR_FileL_Module::Load_Snap_File(bytes, [](const QRN_program& p) { check(p.Data.size() <= 4096); });
            // A container we write reads back whole, whatever the program bytes spell.
            if (bytes.size() >= 4096) {
                const QByteArray payload = bytes.left(4096 * (bytes.size() / 4096));
                const QByteArray file =
                    KLR_FileL_Module::Wrap_Container(KLR_FileL_Module::Libr_Start, payload, KLR_FileL_Module::Libr_End);
                check(KLR_FileL_Module::GET_BLOCKS_FROM_FILE(KLR_FileL_Module::Libr_Start, KLR_FileL_Module::Libr_End,
                                                             file) == payload);
            }
            break;
    }
    return 0;
}
