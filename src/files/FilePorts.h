#pragma once
// What the file operations and the library hand to windows built above them:
// the bank loader, the snapshot list, the write spooler and the genetics
// top-offspring list. Each does nothing until its owner installs itself.

#include "base/Port.h"

#include <QByteArray>
#include <QString>

class QRN_program;

// The bank loader window (PstLoader).
class BankLoaderPort {
public:
    virtual ~BankLoaderPort() = default;
    // Each 65,536 bytes of data are one source bank; destination -1 preselects none.
    virtual void Load_BanksToBanks(const QByteArray& /*data*/, const QString& /*caption*/, int /*destination*/) {}
    // The source banks come from KLR_FileL_Module::ProgramDumps() of the file
    // just split (every dump checked and placed by its bank and program byte).
    virtual void Load_SysexToBanks(const QString& /*caption*/, int /*destination*/) {}
};
inline Port<BankLoaderPort> bankLoaderPort;

// The snapshot list (QSnapShots).
class SnapshotListPort {
public:
    virtual ~SnapshotListPort() = default;
    virtual int count() { return 0; }
    virtual const QRN_program* snapshot(int /*index*/) { return nullptr; }
    // Appends a copy of the program.
    virtual void AddSnapShot(const QRN_program& /*program*/) {}
};
inline Port<SnapshotListPort> snapshotListPort;

// The write spooler (WinPrgSend) filled from the clipboard.
class WriteSpoolerPort {
public:
    virtual ~WriteSpoolerPort() = default;
    // Queues clipboard entry s - first into slot s of the current bank for s
    // = first .. last and shows the spooler modally with caption and question.
    virtual void EXE_PasteToProgramBank(int /*first*/, int /*last*/, const QString& /*caption*/,
                                        const QString& /*question*/) {}
};
inline Port<WriteSpoolerPort> writeSpoolerPort;

// The genetics panel's top-offspring list.
class TopOffspringPort {
public:
    virtual ~TopOffspringPort() = default;
    virtual void AddToTopOf(const QRN_program& /*program*/) {}
};
inline Port<TopOffspringPort> topOffspringPort;

// The program library's SysEx import.
class LibraryImportPort {
public:
    virtual ~LibraryImportPort() = default;
    // Files the program dumps of a SysEx file; false when nothing was filed.
    virtual bool Load_To_PrgLibrary(const QByteArray& /*data*/) { return false; }
};
inline Port<LibraryImportPort> libraryImportPort;
