#include "globals/ui/GlobalsRoot.h"

#include "globals/ui/GlbWarning.h"
#include "globals/ui/GlobalView.h"

namespace Globals {
namespace {

class ModalWarning : public GlobalWarningPort {
public:
    void showWarning(QWidget* over) override {
        GlbWarning warning(over);
        warning.exec();
    }
};

}  // namespace

Registration installWindows() {
    return P3_FunctionsModule::globalWarningPort.install(std::make_shared<ModalWarning>());
}

}  // namespace Globals
