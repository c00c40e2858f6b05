#pragma once
// What the fuzz targets share: an assertion that survives release builds, a
// bank mirror and edit buffer of whole blocks, and an application object.

#include "model/Declaration_Module.h"
#include "model/QRN_program.h"

#include <QCoreApplication>
#include <cstdlib>

namespace FuzzSupport {

inline void check(bool ok) {
    if (!ok) std::abort();
}

inline void fillMirror() {
    for (auto& bank : Declaration_Module::TX5_PROG)
        for (auto& slot : bank) {
            slot = std::make_shared<QRN_program>();
            slot->SetData(QByteArray(4096, '\x11'));
        }
    Declaration_Module::EVL_EDIT = std::make_shared<QRN_program>();
    Declaration_Module::EVL_EDIT->SetData(QByteArray(4096, '\x22'));
}

// Timers and deferred message boxes need one.
inline void makeApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

}  // namespace FuzzSupport
