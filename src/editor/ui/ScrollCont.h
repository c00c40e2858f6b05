#pragma once
// The thin bar under the program editor: the section bar steps the page
// through its arrangements 0-13 and names the column in view; the zoom scale
// sets the zoom from 25 % to 150 %. Two small toggles exist hidden.

#include <QString>
#include <QWidget>

class Hor_ScrollClass;
class But_Qrn;

class ScrollCont : public QWidget {
public:
    explicit ScrollCont(QWidget* parent = nullptr);

    Hor_ScrollClass* HorEScr() const { return HorEScr_; }
    Hor_ScrollClass* HorScale() const { return HorScale_; }
    But_Qrn* TOGGLE_HVx() const { return TOGGLE_HVx_; }
    But_Qrn* TOGGLE_AB() const { return TOGGLE_AB_; }

    void HorEScr_Changed(int v);
    QString HorEScr_GetCaption() const;
    void HorScale_Open();
    QString HorScale_GetCaption() const;
    void HorScale_Changed(int v);
    void TOGGLE_HVx_OpenMe();
    void TOGGLE_HVx_Changed();
    void TOGGLE_AB_Changed();
    void TOGGLE_AB_OpenMe();

    void ResizeS();
    void Change_ViewMode(bool, float, bool) {}
    void ToggleView() {}
    void set_EDIT_LEFT(int n);

    // The caption of arrangement `view`: the sections whose column the page
    // shows at its left edge there, or nothing.
    static QString sectionCaption(int view);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    Hor_ScrollClass* HorEScr_;
    Hor_ScrollClass* HorScale_;
    But_Qrn* TOGGLE_HVx_;
    But_Qrn* TOGGLE_AB_;
};
