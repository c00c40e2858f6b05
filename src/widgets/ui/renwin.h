#pragma once
// The rename dialog: a new name and, where it applies, a new category for a
// bank slot ("BN"), the edit buffer ("ED"), a snapshot ("SN"), a library
// entry ("LL") or a program of the selected phantom bank ("PHAN"). OK stores
// the name in printable ASCII (ProgramNames) and, for a bank slot or the edit
// buffer, sends the program to the instrument at once.
//
// The dialog keeps the tag and indexes, never the program: it looks the
// program up when OK is pressed, so that a dump received while it is open
// cannot leave it writing into a program that has been replaced.

#include "base/Port.h"
#include "model/QRN_program.h"
#include "widgets/ui/WindowRegistry.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// What the dialog needs of the library and the snapshot list.
class RenameSources {
public:
    virtual ~RenameSources() = default;
    // Library_Class::get_Name / set_Name on the program library.
    virtual QString libraryName(int /*category*/, int /*index*/) { return {}; }
    virtual void setLibraryName(int /*category*/, int /*index*/, const QString& /*name*/) {}
    // P_BANK::DISPLAY_CATS after a library entry was renamed.
    virtual void libraryRenamed() {}
    // Snapshot i of the snapshot list, or none.
    virtual ProgramPtr snapshot(int /*index*/) { return nullptr; }
};
inline Port<RenameSources> renameSources;

class renwin : public QDialog {
    Q_OBJECT
public:
    explicit renwin(QWidget* parent = nullptr);
    ~renwin() override;

    QLineEdit* EText;
    QLabel* Categ1;
    QLabel* Categ;
    QPushButton* PushButton1;  // "Cancel"
    QPushButton* PushButton2;  // "OK"

    QString Typex;
    qint64 BankX = 0;
    qint64 ProgX = 0;
    qint64 categX = 0;

    // Each fills the dialog and shows it modally; they return when it closed.
    static void Set_Rename(const QRN_program& program, int bank, int prog, const QString& tag);
    static void Set_RenameLib(int category, int index, const QString& tag);
    static void Set_RenamePhan(int slot);

    // The fillings alone, for the set-ups above.
    void fillRename(const QRN_program& program, int bank, int prog, const QString& tag);
    void fillRenameLib(int category, int index, const QString& tag);
    void fillRenamePhan(int slot);

    void Categ_MouseDown();
    void PushButton1_Action();
    void PushButton2_Action();

private:
    void showName(const QString& name, bool categoryShown);
    void execModal();

    Registration categoryJoined_;  // the category menu's "RN" choice
};

inline WindowSlot<renwin> renameWindow;
