// Arbitrary bytes into every reader of the files a user may hand us: the
// library file, SysEx files, the single-program forms, bank files, templates
// and containers. The first byte chooses the reader; whatever comes in, no
// reader may crash, and what it keeps must be whole records.
#include "files/File_Manager.h"
#include "files/KLR_FileL_Module.h"
#include "files/KLR_FileL_Sysex.h"
#include "files/KLR_FileL_Templates.h"
#include "library/Library_Class.h"
#include "library/SysexClass.h"
#include "model/Declaration_Module.h"
#include "sequencer/Seq_Module.h"

#include <cstdint>
#include <cstdlib>

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}

void checkLibrary(const Library_Class& lib) {
    for (const QByteArray& block : lib.DATAS) check(block.size() % QRN_program::BlockSize == 0);
    for (int c = 0; c < Library_Class::CategoryCount; ++c)
        for (int i = 0; i < lib.getCatSize(c); ++i) check(lib.get_Cat(c, i) == c);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned char mode = data[0];
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (mode % 6) {
        case 0: {
            Library_Class lib;
            lib.file_Load(rest);
            checkLibrary(lib);
            // Whatever was read writes back and reads again to the same records,
            // unless a record itself begins with the closing marker's bytes.
            bool markerInRecord = false;
            for (const QByteArray& block : lib.DATAS)
                for (qsizetype at = 0; at < block.size(); at += QRN_program::BlockSize)
                    markerInRecord |= block.mid(at, 13) == KLR_FileL_Module::Libr_End;
            Library_Class again;
            again.file_Load(lib.file_Collect());
            check(markerInRecord || again.DATAS == lib.DATAS);
            break;
        }
        case 1: {
            const int n = KLR_FileL_Module::SortSysexFile(rest);
            for (const QByteArray& m : KLR_FileL_Module::SysexCol)
                check(m.size() >= 2 && uchar(m.front()) == 0xF0 && uchar(m.back()) == 0xF7);
            check(n == int(KLR_FileL_Module::SysexCol.size()));
            for (const auto& d : KLR_FileL_Module::ProgramDumps())
                check(d.bank <= 31 && d.program <= 15 && d.block.size() == QRN_program::BlockSize);
            break;
        }
        case 2: {
            const QByteArray block = KLR_FileL_Module::Program_From_File(rest);
            check(block.isEmpty() || block.size() == QRN_program::BlockSize);
            break;
        }
        case 3: {
            const QByteArray programs = File_Manager::Bank_File_Programs(rest);
            check(programs.size() % QRN_program::BlockSize == 0 && programs.size() <= 16 * QRN_program::BlockSize);
            break;
        }
        case 4: {
            Seq_Module::SEQ_COL = {};
            const int n = KLR_FileL_Module::Load_Sequencer_Templates(rest);
            check(n == Seq_Module::SEQ_COL.count());
            for (const ProgramPtr& p : Seq_Module::SEQ_COL.items) check(p->Data.size() == QRN_program::BlockSize);
            break;
        }
        default: {
            // The SysEx import answers Cancel through the quiet prompt: it splits
            // and checks every dump but files nothing.
            Library_Class lib;
            SysexClass importer(lib);
            check(!importer.Load_To_PrgLibrary(rest) || importer.Count > 0);
            check(lib.totalRecords() == 0);
            const QByteArray payload =
                KLR_FileL_Module::GET_DATA_FROM_FILE(KLR_FileL_Module::Data_Start, KLR_FileL_Module::Data_End, rest);
            check(payload.size() <= rest.size());
            break;
        }
    }
    return 0;
}
