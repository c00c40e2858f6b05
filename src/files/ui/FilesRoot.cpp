/*
 * Installs two adapters. One forwards the shared program commands, the other a received edit
 * buffer's save request, each to File_Manager. Their two registrations are joined into the one
 * Registration returned.
 */
#include "files/ui/FilesRoot.h"

#include "files/File_Manager.h"
#include "midi/SysexPorts.h"
#include "widgets/ui/ModPop.h"

namespace Files {
namespace {

class ProgramFiles : public ModPop::ProgramFiles {
public:
    void Save_Single_Program_As(const QByteArray& dump, const QString& suggestedName) override {
        File_Manager::Save_Single_Program_As(dump, suggestedName);
    }
    void Load_ROM_Program_As(int bank, int program) override {
        File_Manager::Load_ROM_Program_As(QString(), bank, program);
    }
    // Into the edit buffer: no slot is written.
    void Load_RAM_Program_As() override { File_Manager::Load_RAM_Program_As(QString(), 0, 0); }
    void App_Save_ALL_UserData() override { File_Manager::App_Save_ALL_UserData(); }
    void App_Load_ALL_UserData() override { File_Manager::App_Load_ALL_UserData(); }
};

// A received edit buffer asked to be saved as a program file.
class ProgramFileSave : public SingleProgramSavePort {
public:
    bool saveSingleProgramAs(const QByteArray& dump, const QString& suggestedName) override {
        // Passes File_Manager's result back, so the caller learns whether the file was saved; the
        // ModPop command above drops it.
        return File_Manager::Save_Single_Program_As(dump, suggestedName);
    }
};

}  // namespace

Registration install() {
    std::vector<Registration> parts;
    parts.push_back(ModPop::programFiles.install(std::make_shared<ProgramFiles>()));
    parts.push_back(Program_Module::singleProgramSavePort.install(std::make_shared<ProgramFileSave>()));
    // Joins both installs into one Registration for the caller to hold.
    return together(std::move(parts));
}

}  // namespace Files
