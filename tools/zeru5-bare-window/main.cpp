// The start-up bench's yardstick: a bare Qt window of the main window's
// first-start size, which leaves at its first paint as the editor does under
// ZERU5_EXIT_AT_FIRST_PAINT. Nothing of the editor is linked in.
#include "app/ui/FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1074, 670);
    FirstPaint::exitAt(window);
    window.show();
    return app.exec();
}
