#pragma once
// The program library. Only the category names live here so far; the
// records, files and search join them as the library grows.

#include <QString>
#include <array>
#include <memory>

namespace NewLibrary_Module {
// Default name of category slot i (0..30); slots 26-30 start without a name.
QString Default_Category(int i);
}  // namespace NewLibrary_Module

class Library_Class {
public:
    static constexpr int CategoryCount = 31;
    Library_Class();
    std::array<QString, CategoryCount> Cat_Label;
};

namespace NewLibrary_Module {
// The single program library, created by the start-up sequence.
inline std::shared_ptr<Library_Class> PLIB;
}  // namespace NewLibrary_Module
