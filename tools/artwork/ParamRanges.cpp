#include "ParamRanges.h"

#include <vector>

namespace ParamRanges {
namespace {

struct Row {
    int first, last, min, max;
};

// The ranges of the parameter catalogue, by index.
const std::vector<Row>& rows() {
    static const std::vector<Row> r = {
        {0, 1, 0, 4},        {2, 3, 0, 1400},     {6, 7, 0, 255},     {8, 9, 0, 127},
        {10, 12, 0, 1},      {19, 19, 0, 3},      {20, 20, 0, 1},     {21, 21, 0, 12},
        {22, 22, 0, 24},     {23, 26, 0, 127},    {27, 27, 0, 1023},  {29, 29, 0, 255},
        {30, 31, 0, 127},    {34, 34, 0, 127},    {35, 35, 0, 1},     {36, 36, 0, 5},
        {37, 37, 0, 7},      {43, 44, 0, 127},    {45, 45, 0, 1},     {46, 46, 0, 12},
        {47, 47, 0, 127},    {48, 49, 0, 255},    {50, 50, 0, 1},     {51, 51, 0, 10},
        {52, 52, 0, 1},      {54, 54, 0, 1},      {56, 56, 0, 127},   {57, 60, 0, 255},
        {63, 64, 0, 255},    {65, 66, 0, 254},    {67, 68, 0, 4},     {69, 70, 0, 1},
        {71, 72, 0, 55},     {73, 74, 0, 15},     {75, 76, 0, 1},     {77, 78, 0, 127},
        {83, 83, 0, 255},    {84, 84, 0, 127},    {86, 87, 0, 1},     {89, 90, 0, 127},
        {92, 93, 0, 127},    {95, 96, 0, 127},    {98, 99, 0, 127},   {100, 100, 0, 55},
        {107, 107, 0, 2},    {109, 124, 0, 19},   {125, 140, 0, 254}, {157, 172, 0, 55},
        {173, 173, 30, 250}, {174, 174, 0, 2},    {175, 175, 0, 1},   {177, 177, 0, 1},    {178, 179, 0, 127},
        {181, 181, 0, 3},    {182, 182, 0, 1},    {195, 214, 32, 126}, {215, 215, 0, 127},
        {218, 218, 0, 1},    {219, 219, 0, 4},    {220, 220, 0, 2},   {221, 221, 0, 3},
        {222, 222, 0, 7},    {223, 223, 0, 1},    {228, 228, 0, 1},   {229, 229, 0, 127},
        {230, 230, 0, 1},    {231, 231, 1, 64},   {232, 232, 0, 1},   {233, 312, 0, 255},
    };
    return r;
}

}  // namespace

Range of(int index) {
    if (index >= 313 && index <= 952) {
        const int s = (index - 313) % 128;  // 0-63 notes, 64-127 velocities
        return s < 64 ? Range{0, 255} : Range{0, 127};
    }
    for (const Row& row : rows())
        if (index >= row.first && index <= row.last) return {row.min, row.max};
    return {};
}

bool isHighByte(int index) {
    for (const auto& p : kWidePairs)
        if (p[1] == index) return true;
    return false;
}

int highByteOf(int lowIndex) {
    for (const auto& p : kWidePairs)
        if (p[0] == lowIndex) return p[1];
    return -1;
}

}  // namespace ParamRanges
