#pragma once
// The settings of a sound generator (program genetics, morpher) kept in the
// preferences folder between runs: the parameter-exclusion flags, the group
// buttons, the XY pad and the parent settings.
//
// File layout, 2,200 bytes written whole:
//   0-999      exclusion flags GF_FILTER
//   1000-1120  group-button flags GF_BUTSET (to 1999 reserved)
//   2000-2099  XY pad setting GF_PADSET
//   2100-2199  parent settings GF_MOMDAD
// A file of fewer than 2,100 bytes is damaged: it is set aside and nothing
// changes; one shorter than 2,200 bytes (written by an older version) keeps
// the default parent settings.

#include <QByteArray>
#include <QString>

class GeneratParClass {
public:
    static constexpr int kGeneticsFile = 77;
    static constexpr int kMorpherFile = 88;
    static constexpr int kFileSize = 2200;
    static constexpr int kMinimumSize = 2100;  // every block but the parents

    GeneratParClass();

    bool Pref_Loaded = false;
    QByteArray GF_FILTER;  // 1000
    QByteArray GF_BUTSET;  // 121
    QByteArray GF_PADSET;  // 100
    QByteArray GF_MOMDAD;  // 100

    // "soundGenZ5.prfn" (77) or "soundMorphZ5.prfn" (88) in the preferences folder.
    static QString fileName(int code);
    // True when the file was read; a missing or short file changes nothing.
    bool File_Load_Instance(int code);
    // Writes the whole file; false (and the reason) when it could not be written.
    bool File_Save_Instance(int code, QString* error = nullptr) const;
    void setDefaultParents();
};
