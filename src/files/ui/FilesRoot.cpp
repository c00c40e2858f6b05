#include "files/ui/FilesRoot.h"

#include "files/File_Manager.h"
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

}  // namespace

Registration installWindows() { return ModPop::programFiles.install(std::make_shared<ProgramFiles>()); }

}  // namespace Files
