/*
 * Lists the picture file names the launch loads ahead of the editor page's first paint: section
 * backgrounds in one list, all other pictures in the other.
 */
#include "editor/ui/FirstPagePictures.h"

namespace FirstPagePictures {

// Seven section backgrounds, each later copied at the zoom.
QStringList backgrounds() {
    return {QStringLiteral("z5_05_lfo_m212.png"), QStringLiteral("z5_01_osc.png"), QStringLiteral("z5_06_vo.png"),
            QStringLiteral("z5_08_misc.png"),     QStringLiteral("z5_02_mix.png"), QStringLiteral("z5_12_glide.png"),
            QStringLiteral("z5_14_unison.png")};
}

// The misc background appears here too, so it is prefetched both as it is and among the zoomed
// backgrounds.
QStringList names() {
    return {QStringLiteral("Knob_Indic_plain_dark.png"),
            QStringLiteral("octaveLed.png"),
            QStringLiteral("m_wood_L.bmp"),
            QStringLiteral("m_wood_R.bmp"),
            QStringLiteral("zirodero.png"),
            QStringLiteral("ButtSlvL18.png"),
            QStringLiteral("LabelPro2.bmp"),
            QStringLiteral("Label_LCD.png"),
            QStringLiteral("Seg_7_21x30.png"),
            QStringLiteral("Ledpro3_off.png"),
            QStringLiteral("ButtSlvR.png"),
            QStringLiteral("EnvBkNew.png"),
            QStringLiteral("ButtSlvL.png"),
            QStringLiteral("border1.png"),
            QStringLiteral("MoLCD.bmp"),
            QStringLiteral("Ledpro3_on.png"),
            QStringLiteral("ButtSlvR18.png"),
            QStringLiteral("ParGBack.bmp"),
            QStringLiteral("z5_08_misc.png")};
}

}  // namespace FirstPagePictures
