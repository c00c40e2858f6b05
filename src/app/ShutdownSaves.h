#pragma once
// The saves of a confirmed quit, in their order:
//   1 MidiPorts        "qrnklrzeru5.ini" (the ports are let go after the last save)
//   2 UserBanks        "ZERU5_user.dat"
//   3 FactoryBanks     "ZERU5_factory.dat"
//   4 Library          "duru5vur.ini"
//   5 GeneralSettings  "didu5did.ini"
//   6 PhantomBanks     "za5phantombanks.dat"
//   7 EditorSettings   "zeru5rf.ini" (the main window stores its rectangle first)
// Every save runs even when an earlier one failed; what failed, and every
// unreadable file set aside on the way, is told to the user once at the end.

#include <QString>
#include <QStringList>
#include <functional>

namespace ShutdownSaves {

enum class Slot { MidiPorts, UserBanks, FactoryBanks, Library, GeneralSettings, PhantomBanks, EditorSettings };

// One save: the name the user is told and the work, false when it failed.
// The reason, when known, goes into *why.
struct Save {
    QString name;
    std::function<bool(QString* why)> run;
};

// Puts the owner's save into its slot, replacing what was there. The slots
// MidiPorts, GeneralSettings and EditorSettings hold the settings writers
// until their owners install their own; the others are empty until filled.
void install(Slot slot, Save save);
// Empties every slot and puts the settings writers back.
void reset();

// The file names of the filled slots.
QStringList fileNames();
// Start-up: removes the temporary files a kill during these saves left in
// the application folder (WholeFile::removeLeftovers); returns their names.
QStringList removeLeftovers();

// Runs the filled slots in order and returns the names of those that failed.
QStringList runAll();

}  // namespace ShutdownSaves
