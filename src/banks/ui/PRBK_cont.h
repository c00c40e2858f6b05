#pragma once
// The bank browser side panel: a strip of seven buttons and the bank scroll
// bar along the top, and below them either the 32 program grids (bank mode)
// or the category view (category mode), never both. The curtain lies over
// everything while the panel is dimmed.
//
// The grids are one strip wide enough for all 32; scrolling by bank only
// moves that strip sideways, so no grid is refilled or rebuilt.
//
// The panel is the screen side of the librarian's selection and list
// refreshes: it answers for the grids and the category view's list.

#include "banks/ui/BankLista_cont.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace BankUi {
class PanelDimmer;
}
class CatBankCont;
class HorScrollClass;
class QrNBut;

class PRBK_cont : public QWidget {
public:
    static constexpr int StripTop = 26;
    static constexpr int ScrollLeft = 534;

    explicit PRBK_cont(QWidget* parent = nullptr);
    ~PRBK_cont() override;

    // The category view, built the first time anyone asks for it.
    CatBankCont* CatBank() const { return CatBank_ ? CatBank_ : buildCatBank(); }
    BankLista_cont* BankHolder() const { return BankHolder_; }
    QrNBut* BUT_CT() const { return BUT_CT_; }
    QrNBut* BUT_UB() const { return BUT_UB_; }
    QrNBut* BUT_FB() const { return BUT_FB_; }
    QrNBut* BUT_LB() const { return BUT_LB_; }
    QrNBut* BUT_PH() const { return BUT_PH_; }
    QrNBut* BUT_SEARCH() const { return BUT_SEARCH_; }
    HorScrollClass* HorScr() const { return HorScr_; }
    QrNBut* BUT_LVIEW() const { return BUT_LVIEW_; }
    CurtContainer* COURTAIN() const { return COURTAIN_; }

    // True while the curtain lies over the panel.
    bool dimmed = false;
    // Dims the grids and lays the curtain over the panel, or lifts both.
    void showDimmed(bool on);

    void BUT_CT_Changed();
    void BUT_UB_Changed() { setBanks(0); }
    void BUT_FB_Changed() { setBanks(16); }
    void BUT_LB_Changed();
    void BUT_PH_Changed();
    void BUT_SEARCH_Changed();
    void HorScr_Changed();
    void BUT_LVIEW_Changed();

    // Bank mode with grid n (0-31) at the panel's left edge.
    void setBanks(int n);
    void set_PrxBounds(int left, int top, int width, int height);

    // The entries of the VIEW menu and the list view each one chooses.
    static const QStringList& viewMenuItems();
    static int viewModeOfItem(int item);

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    class Lists;
    friend class Lists;
    class PlayLists;
    friend class PlayLists;
    // The category view is seldom opened: it is made on first use, with the
    // height and row height it would have had by then.
    CatBankCont* buildCatBank() const;

    mutable CatBankCont* CatBank_ = nullptr;
    int catHeight_ = -1;
    int catRowHeight_;
    BankLista_cont* BankHolder_;
    QrNBut* BUT_CT_;
    QrNBut* BUT_UB_;
    QrNBut* BUT_FB_;
    QrNBut* BUT_LB_;
    QrNBut* BUT_PH_;
    QrNBut* BUT_SEARCH_;
    HorScrollClass* HorScr_;
    QrNBut* BUT_LVIEW_;
    CurtContainer* COURTAIN_;
    std::unique_ptr<BankUi::PanelDimmer> dimmer_;
    std::unique_ptr<PlayLists> playLists_;
    std::unique_ptr<Lists> lists_;
};
