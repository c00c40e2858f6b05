#pragma once
// The template windows "Step Sequencer Templates" and "Filter Templates":
// a library of whole programs that the user fills from the edit buffer, the
// banks, files or (sequencer window) an import, and sends back: the
// sequencer window pastes a template's sequencer part into the edit buffer,
// the filter window its FILTER section. One class, told apart by LibTraits.
//
// Each window exists once, made at its first use, and hides when closed.
// Its list file in the preferences folder is read when the window is made
// and written after every change of the list and when the window hides, so
// that no template change waits for a normal quit.
//
// The grid cannot take the keyboard focus; the window hands it the arrow
// keys, and offers every other key to the computer keyboard's note player.

#include "files/KLR_FileL_Templates.h"

#include <QWidget>

class QCheckBox;
class QrNBut;
class TemplateGrid;

struct LibTraits {
    const char* objectName;
    QString title;
    QString addTip;
    QPoint checkAt;
    KLR_FileL_Module::TemplateKind kind;
    int fileKind;    // the file dialogs' kind
    bool sequencer;  // sends the sequencer part, else the FILTER section
};

class TemplateLibWin : public QWidget {
    Q_OBJECT
public:
    // Wide enough that "Auto Send", painted beside its check box in our
    // metric font, ends inside the window (at 414 its last letters were cut).
    static constexpr int kWidth = 423;
    static constexpr int kHeight = 314;
    static constexpr int kGridTop = 32;
    static constexpr int kFilterSection = 4;

    static const LibTraits Sequencer;
    static const LibTraits Filter;

    // The single window of each kind, made (and its list file read) at the
    // first call; find() gives it only when it exists.
    static TemplateLibWin& Seq_Lib_Win();
    static TemplateLibWin& Flt_Lib_Win();
    static TemplateLibWin* find(const LibTraits& traits);
    // Shown and brought up.
    static void showWindow(const LibTraits& traits);

    explicit TemplateLibWin(const LibTraits& traits, QWidget* parent = nullptr);

    const LibTraits& traits() const { return traits_; }
    TemplateGrid* grid() const { return grid_; }
    bool AutoSend = false;

    QrNBut* ButAdd;
    QrNBut* ButLoad;
    QrNBut* ButSave;
    QrNBut* ButEdit;
    QrNBut* ButSend;
    QCheckBox* CheckAuto;

    void ButAdd_Changed();
    void ButLoad_PopMenu(int position);
    void ButSave_Changed();
    void ButEdit_PopMenu(int position);
    void CheckAuto_Action();
    void Send();
    QString caption(int row, int column) const;
    void ResizeMe();
    // Where the check box's painted caption "Auto Send" starts (its baseline)
    // and what its letters cover.
    QPoint autoSendAt() const;
    QRect autoSendBounds() const;
    // Writes the list file; false (and the user told) when it failed.
    bool PreSave_Lib();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void buildMenus();
    void addBank(int bank);
    void changed();  // refresh and write the list file

    const LibTraits& traits_;
    TemplateGrid* grid_;
    bool opened_ = false;
};
