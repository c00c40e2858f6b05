#pragma once
// The window and painting helpers of the shared state.

class QPainter;
class QWidget;

namespace DeclarationUi {
// Shows the window centred on the main screen's available area.
void CenterWithSize(QWidget* window);
// Tiles the background picture at fixed steps of 960 by 630 pixels.
void PaintBackground(QPainter& g, int width, int height);
}  // namespace DeclarationUi
