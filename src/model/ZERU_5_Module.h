#pragma once
// The catalogue builder: describes the parameters section by section into
// the table it is handed (Zud_2_Module's descriptions), creates the
// front-panel controls, and names the editor
// sections and the parameter groups.
//
// ConstructPar runs the section routines in a fixed order (prep_OSC, GLIDE,
// MIX, FILTER, OVERD, LFO, ARP, FX, REV, CLOCK, MOD, ENV, UNISON, SQS, LCD,
// PROGRAMMER), then the name and category entries and ConstructSeq (the
// global panel's controls are the globals' own: Global_Module::ConstructMain). The LFO controls are described in the
// keyboard's form; the LFO layout (prep_LFO) places their faces for the model, at start-up and again from Reset_Model
// when the instrument reports the other form.

#include "base/Port.h"
#include "model/Zud_2_Module.h"

#include <QString>
#include <initializer_list>
#include <span>

// The LFO section panel, which takes the new places of its controls after a
// model switch.
class LfoLayoutPort {
public:
    virtual ~LfoLayoutPort() = default;
    virtual void rescaleLfoPanel() {}
};

namespace ZERU_5_Module {

inline Port<LfoLayoutPort> lfoLayoutPort;

using Zud_2_Module::Descriptions;

void ConstructPar(Descriptions& d);

void prep_OSC(Descriptions& d);
void prep_GLIDE(Descriptions& d);
void prep_MIX(Descriptions& d);
void prep_FILTER(Descriptions& d);
void prep_OVERD(Descriptions& d);
void describeLfo(Descriptions& d);  // the keyboard's form
void prep_ARP(Descriptions& d);
void prep_FX(Descriptions& d);
void prep_REV(Descriptions& d);
void prep_CLOCK(Descriptions& d);
void prep_MOD(Descriptions& d);
void prep_ENV(Descriptions& d);
void prep_UNISON(Descriptions& d);
void prep_SQS(Descriptions& d);
void prep_LCD(Descriptions& d);
void prep_PROGRAMMER(Descriptions& d);
void ConstructSeq(Descriptions& d);

// The LFO layout: the faces of the LFO controls (caption, place, range,
// shown, value 0) in the module's form for MODEL_ID 54, the keyboard's
// otherwise. Their descriptions do not change.
void prep_LFO();
void prep_LFO_K();
void prep_LFO_M();

// Stores the model (53 keyboard, 54 module), lays the LFO entries out for it
// and asks the LFO panel to take the new places.
void Reset_Model(int model);

QString SectionName(int section);
QString ParGroupName(int group);

// One row of a section table, in the columns of the catalogue tables. Top is
// the value handed to ParDesc::InitializeMe.
struct ParRow {
    int index;
    const char* label;
    int section, left, top, width, height, min, max, kind, display, nrpn, group;
    const char* altLabel;  // null: the entry keeps its long name
    bool visible;
};

// InitializeMe with the row, then altLabel, Group and Visible.
void initializeRow(ParDesc& e, const ParRow& row);
// initializeRow for the rows of a table in the order of their indices given.
void initializeRows(Descriptions& d, std::span<const ParRow> table, std::initializer_list<int> order);

}  // namespace ZERU_5_Module
