#pragma once
// The catalogue builder: fills the entries of Zud_2_Module::ParV section by
// section, creates the front-panel controls and the global-parameter table,
// and names the editor sections and the parameter groups.
//
// ConstructPar runs the section routines in a fixed order (prep_OSC, GLIDE,
// MIX, FILTER, OVERD, LFO, ARP, FX, REV, CLOCK, MOD, ENV, UNISON, SQS, LCD,
// PROGRAMMER), then the name and category entries, ConstructSeq and
// ConstructMain. Only the LFO entries are built again later, by Reset_Model,
// when the instrument reports the other form.

#include "base/Port.h"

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

void ConstructPar();

void prep_OSC();
void prep_GLIDE();
void prep_MIX();
void prep_FILTER();
void prep_OVERD();
void prep_LFO();  // the module layout for MODEL_ID 54, the keyboard's otherwise
void prep_LFO_K();
void prep_LFO_M();
void prep_ARP();
void prep_FX();
void prep_REV();
void prep_CLOCK();
void prep_MOD();
void prep_ENV();
void prep_UNISON();
void prep_SQS();
void prep_LCD();
void prep_PROGRAMMER();
void ConstructSeq();
void ConstructMain();

// Stores the model (53 keyboard, 54 module), lays the LFO entries out for it
// and asks the LFO panel to take the new places.
void Reset_Model(int model);

QString SectionName(int section);
QString ParGroupName(int group);

// One row of a section table, in the columns of the catalogue tables. Top is
// the value handed to QrNVirCont::InitializeMe.
struct ParRow {
    int index;
    const char* label;
    int section, left, top, width, height, min, max, kind, display, nrpn, group;
    const char* altLabel;  // null: the entry keeps its long name
    bool visible;
};

// InitializeMe with the row, then altLabel, Group and Visible.
void initializeRow(const ParRow& row);
// initializeRow for the rows of a table in the order of their indices given.
void initializeRows(std::span<const ParRow> table, std::initializer_list<int> order);

}  // namespace ZERU_5_Module
