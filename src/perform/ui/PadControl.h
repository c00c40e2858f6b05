#pragma once
// The XY pad: a 170 x 170 surface whose horizontal position drives two
// parameters (X-A, X-B) and whose vertical position two more (Y-A, Y-B),
// with a preset button, four assignment buttons and the "Timed reset" lamp,
// which paces the pad to one evaluation per 100 ms. The XY-pad window and the
// generator panels each hold one; a host passes its state in and out as the
// 100-byte pad record (LoadPad, SavePad).

#include "generators/GeneratParClass.h"
#include "perform/PadPresets.h"

#include <QTimer>
#include <QWidget>
#include <array>

class QrNBut;
class LedCheckClass;

class PadControl : public QWidget {
    Q_OBJECT
public:
    explicit PadControl(QWidget* parent = nullptr);

    PadPresets::PadPresetClass PadPC;
    // The pad's own engine: its slot table is what an assignment can drive,
    // and it shows the parameter menu.
    GeneratParClass GPC;
    PadPresets::PadMemory memory;

    // Makes preset n current and shows it; an index outside the list does nothing.
    void Set_Preset(int n);
    // Sets one assignment of the current preset (a generator slot, -1 none).
    void setAssignment(PadPresets::Axis axis, int slot);
    // Restores a record: its preset is selected (see PadPresetClass::Pad_Add).
    void LoadPad(const QByteArray& record);
    QByteArray SavePad() const { return PadPC.Pad_Collect(); }
    // "NONE", or the label of the slot's parameter.
    static QString Get_ParDescription(int slot);

    // The gesture on the surface, in surface coordinates.
    void padPress();
    void padDrag(int x, int y);
    void padRelease();
    // One wheel step on an assignment or on the preset button (-1, 0, +1).
    void wheelAssignment(PadPresets::Axis axis, int step);
    void wheelPreset(int step);

    QrNBut* Presets() const { return presets_; }
    QrNBut* assignButton(PadPresets::Axis axis) const { return assign_[size_t(axis)]; }
    LedCheckClass* ResetB() const { return resetB_; }
    QWidget* surface() const { return pad_; }
    QTimer* TimePar() { return &timePar_; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void evaluate();
    void paintSurface();

    std::array<QrNBut*, 4> assign_{};
    QrNBut* presets_;
    QWidget* pad_;
    LedCheckClass* resetB_;
    QTimer timePar_;
    bool padOn_ = false;
    int xxx_ = 0, yyy_ = 0;  // the latest drag position, limited to the surface
};
