#pragma once
// The import of a SysEx file into the program library: its program dumps
// become records, everything else in it is skipped. One object per file.
//
// A dump is taken only when it is ours (4695 bytes, F0 01 35 02, bank 0-31,
// program 0-15). More than 1,001 dumps are refused before anything is asked
// or filed; a dump whose category byte is above 30 is filed under 0.

#include "base/Port.h"
#include "files/FilePorts.h"

#include <QByteArray>
#include <vector>

class Library_Class;

class SysexClass {
public:
    static constexpr int Capacity = 1001;

    explicit SysexClass(Library_Class& library) : lib(library) {}

    int Count = 0;
    std::vector<QByteArray> SYX;  // the kept dumps, in file order

    // Splits, asks "Sort bank programs into corresponding library
    // categories?" and files every dump: OK under its own category byte, NO
    // under the library's current category. True when filed; data without
    // a dump is told.
    bool Load_To_PrgLibrary(const QByteArray& data);
    // The same, for a caller that tries other readers when the data holds no
    // dump: then nothing is asked or told. Too many dumps are told.
    enum class Outcome { NoDumps, TooMany, Cancelled, Filed };
    Outcome Import(const QByteArray& data);
    // Keeps the dumps of the data; false (with a message) over capacity.
    bool Extract(const QByteArray& data);
    int syxType(int index) const;  // 5 for a program dump, else 0
    void additem(const QByteArray& message);

    // How many records the last import filed under 0 for a category above 30.
    int Recategorised = 0;

private:
    Library_Class& lib;
};

// Installs the import on the library, so the file dialogs' SysEx load into
// the library reaches it.
class LibrarySysexImport : public LibraryImportPort {
public:
    explicit LibrarySysexImport(Library_Class& library) : lib(library) {}
    bool Load_To_PrgLibrary(const QByteArray& data) override;

private:
    Library_Class& lib;
};
