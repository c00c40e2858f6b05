#pragma once
#include <QMainWindow>

// The main editor window. It hosts the editor, the global panel and the
// generator panels and owns most menu handlers. Closing it is one of the ways
// into the quit confirmation.
class EditX : public QMainWindow {
    Q_OBJECT
public:
    explicit EditX(QWidget* parent = nullptr);

    // The open event: opening width, menu bar, placement from "zeru5rf.ini".
    void Event_Open();
    // Stores the window's rectangle for "zeru5rf.ini".
    void storeRectangle() const;

    // Menu handlers.
    void FileQuit();
    void FilePreferences();

    // Opening width by the available screen width.
    static int openingWidth(int availableWidth);

protected:
    void closeEvent(QCloseEvent* event) override;
};
