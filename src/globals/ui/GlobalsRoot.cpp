#include "globals/ui/GlobalsRoot.h"

#include "globals/ui/GlbWarning.h"
#include "globals/ui/GlobalView.h"

#include <QPointer>

namespace Globals {
namespace {

class ModalWarning : public GlobalWarningPort {
public:
    void showWarning(QWidget* over) override {
        // On the heap and watched: the window it is shown over may go first.
        QPointer<GlbWarning> warning = new GlbWarning(over);
        warning->exec();
        delete warning.data();
    }
};

}  // namespace

Registration install() { return GlobalView::globalWarningPort.install(std::make_shared<ModalWarning>()); }

}  // namespace Globals
