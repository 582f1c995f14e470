// Shared by the table view's window tests: the dialog in the frame with the overlays in place,
// a record of what the view and its children hand to the game dialog, and painting the whole
// table into a memory DC.
#pragma once

#include "TileTableTestSupport.h"
#include "WinTest.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// A message that reached the game dialog's window procedure.
struct DialogMessage
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::string Describe(const std::vector<DialogMessage>& messages);

// Records the dialog's table messages (start, discard, auto-play, action) while it lives.
class CDialogMessageLog
{
public:
    explicit CDialogMessageLog(HWND dialog);
    ~CDialogMessageLog();
    // Pumps, then takes what arrived since the last call.
    std::vector<DialogMessage> Take();

private:
    static LRESULT CALLBACK Hook(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_dialog;
    WNDPROC m_previous;
};

// A table in play: four players, the own chair 2, a round started with the banker at chair 0.
class CViewTest : public CScratchFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    CTileTableView& View() { return m_table->Dialog().TableView(); }
    CTileTableDlg& Dialog() { return m_table->Dialog(); }
    // The whole table (backdrop and paint) at the view's size, drawn into a memory DC.
    wintest::Capture PaintTable();
    // Paints the table `times` times into one memory DC of width x height (laid out for that
    // size first); returns the mean milliseconds of one paint.
    double TimeTablePaint(int width, int height, int times);
    // Points the cursor at client point (x, y) of the view and lets the view follow it.
    void HoverAt(int x, int y);
    // The view point of the middle of own-hand slot `slot` (18: the current tile).
    POINT HandPoint(WORD slot);

    std::unique_ptr<CRunningTable> m_table;
    std::unique_ptr<CDialogMessageLog> m_log;
};

// The marker colour of a picture's cell as a probe reads it (0x00RRGGBB).
uint32_t Marker(int picture, int cell);
// The strip cell of a display code.
int Cell(BYTE code);
