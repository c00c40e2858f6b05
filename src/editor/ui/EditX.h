#pragma once
#include <QMainWindow>

// The main editor window. It hosts the editor, the global panel and the
// generator panels and owns most menu handlers.
class EditX : public QMainWindow {
    Q_OBJECT
public:
    explicit EditX(QWidget* parent = nullptr);
};
