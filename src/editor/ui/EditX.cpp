#include "editor/ui/EditX.h"

#include <QApplication>
#include <QMenuBar>
#include <QPalette>

EditX::EditX(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("ZERU 5 Editor"));
    auto* central = new QWidget(this);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, QColor(10, 10, 10));
    central->setAutoFillBackground(true);
    central->setPalette(pal);
    setCentralWidget(central);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Quit"), qApp, &QApplication::closeAllWindows);
    resize(1024, 700);
}
