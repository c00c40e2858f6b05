#pragma once
// The genetics panel, the main window's view 4: two parent grids with their
// source buttons, the four breeding buttons, the children list, the top
// offspring with its arrow and clear buttons, the exclusion panel and the
// XY pad, laid out at fixed places in a 1147 x 600 design; only the lists
// and the exclusion panel follow the panel's height.
//
// A parent is the selected row of its grid: the panel keeps none of its own.
// Choosing a parent row, a child or a top-offspring row while auto audition
// is ticked sends that program down the edit-buffer road with the echo
// guard held, so showing it in the editor sends no parameter changes.
//
// The top offspring (Declaration_Module::TopKids) grows only through
// AddToTopOf, which the panel answers on topOffspringPort while it lives.

#include "base/Port.h"
#include "generators/ui/GenFilters_cont.h"
#include "model/QRN_program.h"

#include <QWidget>
#include <array>

class ArrowButton;
class List_Box_Class;
class PadControl;
class QCheckBox;
class QrNBut;
class QrnGridCont;

class SndMutCont : public QWidget {
public:
    explicit SndMutCont(QWidget* parent = nullptr);
    ~SndMutCont() override;

    static constexpr int kDesignWidth = 1147;
    static constexpr int kDesignHeight = 600;
    // Source button indices past the banks: there are no members 32 and 33.
    static constexpr int kArps = 34, kByCategory = 35, kFromKids = 36;
    static constexpr int kChildren = 100;

    // ---- controls ----
    QCheckBox* AutoA = nullptr;
    GenFilters_cont& GFT;             // a child of the panel, at 541, 0
    std::array<QrNBut*, 37> BUT_M{};  // null at 32 and 33
    std::array<QrNBut*, 37> BUT_D{};
    std::array<QrNBut*, 4> ButGen{};
    QrnGridCont* PrGM = nullptr;
    QrnGridCont* PrGD = nullptr;
    QrNBut* BUT_CT = nullptr;
    ArrowButton* AButton = nullptr;
    PadControl& PadC;  // a child of the panel, kept for its whole life
    List_Box_Class* List_Kids = nullptr;
    List_Box_Class* Top_List = nullptr;

    // ---- own state ----
    int kdrow = 0;  // children row last chosen
    int torow = 0;  // top-offspring row last chosen
    bool Loaded = false;

    // Prepared the first time the view is shown: both grids list bank U-1.
    void OpenMe();
    void setBounds(int left, int top, int width, int height);
    void setSize();

    // ---- handlers ----
    void BUT_M_Changed(int index) { sourceChosen(index, *PrGM); }
    void BUT_D_Changed(int index) { sourceChosen(index, *PrGD); }
    QString PrGM_GetCaption(int row, int column) const { return cellText(*PrGM, row, column); }
    QString PrGD_GetCaption(int row, int column) const { return cellText(*PrGD, row, column); }
    void PrGM_ValueChanged(int row) { parentChosen(*PrGM, row); }
    void PrGD_ValueChanged(int row) { parentChosen(*PrGD, row); }
    // Breeds 100 children by mode 0 Mix, 1 Morph, 2 Mutate, 3 Random.
    void Generate(int mode);
    // Lists children 0-99 as numbered rows and shows the arrow.
    void showChildren();
    void List_Kids_ACTION(int bank, int program);
    void Top_List_ACTION(int bank, int program);
    void BUT_CT_Changed();
    void AButton_Action();
    // Appends a copy of a whole program; answers false whatever it did.
    bool AddToTopOf(const QRN_program& program);

    // The number column's text: "01".."100" for the children, "001".. for
    // the top offspring.
    static QString kidNumber(int row);
    static QString topNumber(int row);

    // Cell colours of the two lists; column 1 in dark appearance keeps the
    // list's own text colour (an invalid colour here).
    static QColor cellTextColour(bool topList, bool dark, bool currentRow, int column);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void createControls();
    void createFirstSourceRows();
    void createModeButtons();
    void createParentGrids();
    void createOffspringButtons();
    void createLists();
    QrNBut* sourceButton(int index, int left, int top, int width, bool father);
    // The bank buttons from-to of one parent's source rows.
    void sourceRow(int from, int to, bool father);
    void sourceChosen(int index, QrnGridCont& grid);
    QString cellText(const QrnGridCont& grid, int row, int column) const;
    void parentChosen(const QrnGridCont& grid, int row);
    void audition(const ProgramPtr& program);
    void addListRow(List_Box_Class& list, const QString& number, const QString& name);
    void paintCell(const List_Box_Class& list, bool topList, QPainter& g, const QRect& r, int row, bool selected);

    Registration topOffspring_;
};
