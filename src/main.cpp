#include "app/ui/UiSeams.h"
#include "app/ui/ZeruApplication.h"
#include "editor/ui/EditX.h"

int main(int argc, char** argv) {
    ZeruApplication app(argc, argv);
    UiSeams::installDesktopSeams();
    EditX window;
    window.show();
    return app.exec();
}
