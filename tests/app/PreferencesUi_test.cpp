#include "app/ui/PreferencesUi.h"
#include "base/Preferences_Module.h"
#include "support/SeamRecorders.h"

#include <gtest/gtest.h>
#include <QWidget>

TEST(WindowPlacement, AppliedToTheWindow) {
    const auto screen = FixedScreenSize::install(QSize(1440, 875));
    QWidget w;
    w.setGeometry(10, 37, 1024, 700);

    Preferences_Module::ED_WIN_W = 800;
    Preferences_Module::ED_WIN_H = 600;
    Preferences_Module::ED_WIN_L = 1500;  // off the screen: centred, the top kept
    PreferencesUi::set_EditXposition(&w);
    EXPECT_EQ(w.geometry(), QRect(320, 37, 800, 600));

    // Too tall for the screen: width and left from the file, height kept.
    Preferences_Module::ED_WIN_H = 900;
    PreferencesUi::set_EditXposition(&w);
    EXPECT_EQ(w.geometry(), QRect(320, 37, 800, 600));

    // No usable saved size: only the width.
    Preferences_Module::ED_WIN_W = 0;
    PreferencesUi::set_EditXposition(&w);
    EXPECT_EQ(w.geometry(), QRect(320, 37, 1159, 600));

    // On the screen: where it was left.
    Preferences_Module::ED_WIN_W = 800;
    Preferences_Module::ED_WIN_H = 600;
    Preferences_Module::ED_WIN_L = 12;
    Preferences_Module::ED_WIN_T = 90;
    PreferencesUi::set_EditXposition(&w);
    EXPECT_EQ(w.geometry(), QRect(12, 90, 800, 600));
}
