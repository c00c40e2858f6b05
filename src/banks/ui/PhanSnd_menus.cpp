// The phantom banks window's menu bar.
#include "banks/ui/PhanSnd.h"

#include "model/Declaration_Module.h"

#include <QAction>
#include <QMenuBar>

void PhanSnd::buildMenus() {
    QMenuBar* bar = menuBar();
    auto add = [this](QMenu* menu, const QString& name, const QString& text, const QKeySequence& key,
                      std::function<bool()> run) {
        QAction* a = menu->addAction(text);
        a->setObjectName(name);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, [run] { run(); });
        return a;
    };
    auto separator = [](QMenu* menu, const QString& name) { menu->addSeparator()->setObjectName(name); };
    auto submenu = [](QMenu* parent, const QString& name, const QString& text) {
        QMenu* m = parent->addMenu(text);
        m->menuAction()->setObjectName(name);
        return m;
    };
    // Sixteen members of a bank array, indices first .. first + 15.
    auto bankArray = [this](QMenu* menu, const QString& name, int first, std::function<bool(int)> run) {
        for (int i = first; i < first + 16; ++i) {
            QAction* a = menu->addAction(QStringLiteral("Bank ") + Declaration_Module::FormatBankSmall(i));
            a->setObjectName(name);
            a->setData(i);
            connect(a, &QAction::triggered, this, [run, i] { run(i); });
        }
    };

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->menuAction()->setObjectName(QStringLiteral("FileMenu"));
    add(file, QStringLiteral("EditNewCollection"), QStringLiteral("New Collection"), {},
        [this] { return _EditNewCollection_Action(); });
    add(file, QStringLiteral("FileLoadBankCollectionFile"), QStringLiteral("Load Bank Collection File"),
        QKeySequence(Qt::CTRL | Qt::Key_L), [this] { return _FileLoadBankCollectionFile_Action(); });
    add(file, QStringLiteral("FileSaveBankCollectionFile"), QStringLiteral("Save Bank Collection File As"),
        QKeySequence(Qt::CTRL | Qt::Key_S), [this] { return _FileSaveBankCollectionFile_Action(); });
    separator(file, QStringLiteral("sepMenu0"));
    QMenu* load = submenu(file, QStringLiteral("FileLoadBankFrom"), QStringLiteral("Load Banks From"));
    add(load, QStringLiteral("LoadBankFromFromFile"), QStringLiteral("From File..."), {},
        [this] { return _LoadBankFromFromFile_Action(); });
    separator(load, QStringLiteral("UntitledSeparator0"));
    bankArray(submenu(load, QStringLiteral("LoadFromProgramBank"), QStringLiteral("User Bank")),
              QStringLiteral("UserBankBank"), 0, [this](int i) { return _UserBankBank_Action(i); });
    bankArray(submenu(load, QStringLiteral("LoadBanksFromFactoryBank"), QStringLiteral("Factory Bank")),
              QStringLiteral("UserBankBank"), 16, [this](int i) { return _UserBankBank_Action(i); });
    separator(load, QStringLiteral("UntitledMenu1"));
    add(load, QStringLiteral("LoadFromGeneticsTopOffSpring"), QStringLiteral("Genetics Top OffSpring"),
        QKeySequence(Qt::CTRL | Qt::Key_G), [this] { return _LoadFromGeneticsTopOffSpring_Action(); });
    QMenu* exportMenu =
        submenu(file, QStringLiteral("FileExportBankasSysExFile"), QStringLiteral("Export Bank as SysEx File "));
    bankArray(submenu(exportMenu, QStringLiteral("ExportBankasSysExFileUserBank"), QStringLiteral("User Bank")),
              QStringLiteral("ExportBankSyx"), 0, [this](int i) { return _ExportBankSyx_Action(i); });
    bankArray(submenu(exportMenu, QStringLiteral("ExportBankasSysExFileFactoryBank"), QStringLiteral("Factory Bank")),
              QStringLiteral("ExportBankSyx"), 16, [this](int i) { return _ExportBankSyx_Action(i); });
    separator(file, QStringLiteral("UntitledSeparator"));
    // Ctrl+W closes the window; Write Program carries no key, so one key is one command.
    add(file, QStringLiteral("FileClose"), QStringLiteral("Close"), QKeySequence(Qt::CTRL | Qt::Key_W),
        [this] { return _FileClose_Action(); });

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->menuAction()->setObjectName(QStringLiteral("EditMenu"));
    add(edit, QStringLiteral("EditCopyX"), QStringLiteral("Copy Program"), QKeySequence(Qt::CTRL | Qt::Key_C),
        [this] { return _EditCopyX_Action(); });
    add(edit, QStringLiteral("EditPaste"), QStringLiteral("Paste Program"), QKeySequence(Qt::CTRL | Qt::Key_V),
        [this] { return _EditPaste_Action(); });
    add(edit, QStringLiteral("EditAddCurrentProgram"), QStringLiteral("Add Current Program"),
        QKeySequence(Qt::CTRL | Qt::Key_A), [this] { return _EditAddCurrentProgram_Action(); });
    add(edit, QStringLiteral("EditRename"), QStringLiteral("Rename Program..."), QKeySequence(Qt::CTRL | Qt::Key_R),
        [this] { return _EditRename_Action(); });
    add(edit, QStringLiteral("EditInitialize"), QStringLiteral("Initialize"), QKeySequence(Qt::CTRL | Qt::Key_I),
        [this] { return _EditInitialize_Action(); });
    separator(edit, QStringLiteral("UntitledSeparator1"));
    add(edit, QStringLiteral("EditWriteProgram"), QStringLiteral("Write Program"), {},
        [this] { return _EditWriteProgram_Action(); });
    separator(edit, QStringLiteral("sepMenu1"));
    add(edit, QStringLiteral("EditClearBank"), QStringLiteral("Remove Bank"), {},
        [this] { return _EditClearBank_Action(); });
    add(edit, QStringLiteral("EditAddIntializedbank"), QStringLiteral("Add Intialized bank"), {},
        [this] { return _EditAddIntializedbank_Action(); });

    QMenu* midi = bar->addMenu(QStringLiteral("MIDI"));
    midi->menuAction()->setObjectName(QStringLiteral("MIDIMenu"));
    bankArray(submenu(midi, QStringLiteral("MIDIDumptoUser"), QStringLiteral("Dump to User")),
              QStringLiteral("DumptoUserBank"), 0, [this](int i) { return _DumptoUserBank_Action(i); });
    bankArray(submenu(midi, QStringLiteral("MIDIDumptoFactory"), QStringLiteral("Dump to Factory")),
              QStringLiteral("DumptoUserBank"), 16, [this](int i) { return _DumptoUserBank_Action(i); });
}
