#pragma once
// The Poly Sequencer window: a thin frame around the step editor, opened from
// the SEQUENCER button and the Parameters menu's "Sequencer". While it is
// open every program shown reloads the editor; it remembers its bounds for
// the run, hands typed keys to the computer keyboard's note player and closes
// the functions window with itself.

#include "sequencer/ui/SeqEditCon.h"
#include "widgets/ui/WindowRegistry.h"

#include <QWidget>
#include <memory>

class SeqGP : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 920, kHeight = 700;
    SeqGP();
    ~SeqGP() override;

    int Layer_ID = 0;
    SeqEditCon* SeqPE;

    static SeqGP& ShowMe(int layer);
    static SeqGP* existing();
    void ResizeMe();
    void Sequencer_SetValue_All();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent*) override { ResizeMe(); }
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
