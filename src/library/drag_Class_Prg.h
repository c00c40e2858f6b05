#pragma once
// The one drag-and-drop state that carries programs between the bank grids,
// the library, the genetics lists and the phantom banks. It is created at
// start-up; the list controls fill it when they start a drag.
class drag_Class_Prg {
public:
    drag_Class_Prg() = default;
};
