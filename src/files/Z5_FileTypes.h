#pragma once
// The ten file types: what the open and save dialogs offer and what the
// windows and lists accept when a file is dropped. A type only says how a
// file is named; its owner says what the file holds.

#include "base/Seams.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

struct Z5_FileType {
    QString name;        // display name, and the dialogs' titles
    QString extensions;  // ".zeru5_prog", or several joined by ";"
    QString macType;
    QString macCreator;
    QString mimeType;
    bool imported = true;
    QString conformsTo;

    // The extensions without their dots: {"zeru5_bank", "syx"}.
    QStringList suffixes() const;
    Seams::FileFilter filter() const { return {name, suffixes()}; }
    // Whether a file of this name may be dropped here (letter case aside).
    bool accepts(const QString& filePath) const;
};

namespace Z5_FileTypes {
// Makes the ten descriptors once; the accessors call it when needed.
void _Initialize();

const Z5_FileType& Z5_SingleProgram();
const Z5_FileType& Z5_ProgramBank();
const Z5_FileType& Z5_Library();
const Z5_FileType& RawSysex();
const Z5_FileType& Z5_AllData();
const Z5_FileType& Z5SequencerTemplates();
const Z5_FileType& Z5FilterTemplates();
const Z5_FileType& Z5ArpTemplates();
const Z5_FileType& BanksCollection();
const Z5_FileType& ZERU5Banks();

// All ten in the order they are made.
std::vector<const Z5_FileType*> all();

// A list of types as a dialog's filters, in the order written.
std::vector<Seams::FileFilter> filters(std::initializer_list<const Z5_FileType*> types);
// The text form of a list of types: the names joined by ";".
QString text(std::initializer_list<const Z5_FileType*> types);
}  // namespace Z5_FileTypes
