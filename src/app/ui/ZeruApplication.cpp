#include "app/ui/ZeruApplication.h"

#include "base/BackgroundWork.h"
#include "widgets/ui/AppStyle.h"
#include "widgets/ui/Fonts.h"

#include <QDebug>
#include <exception>

ZeruApplication::ZeruApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("ZERU 5 Editor"));
    setOrganizationName(QStringLiteral("Corvane"));
    setApplicationVersion(QStringLiteral(ZERU5_VERSION));
    setStyle(new AppStyle);
    Fonts::startLoading();
}

ZeruApplication::~ZeruApplication() {
    // Background work ends with the application object: cancelled at its
    // next picture, so a quit never waits for the decodes still queued.
    BackgroundWork::finish();
    Fonts::finishLoading();
}

bool ZeruApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        qWarning() << "unhandled exception in event handler:" << e.what();
    } catch (...) {
        qWarning() << "unhandled exception in event handler";
    }
    return false;
}
