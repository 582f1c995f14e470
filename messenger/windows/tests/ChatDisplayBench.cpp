// Measuring run of the conversation display under Wine, by hand (scripts/with-desktop
// scripts/wine-run build/winelib/messenger/windows/tests/chatdisplay_bench): the append of a
// 512-byte message with 10 emoticons to a display that already holds 1,000 such messages, and the
// LoadMessage of a 1,000-message history; each beside its yardstick, the same work with plain text.
// An argument "append" or "load" runs that group alone.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "SkinControls.h"

namespace {

const int kHistory = 1000;
const int kAppends = 20;

double Now()
{
    static LARGE_INTEGER frequency{};
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

CHARFORMAT2A Format(COLORREF colour)
{
    CHARFORMAT2A format{};
    format.cbSize = sizeof format;
    format.dwMask =
        CFM_COLOR | CFM_SIZE | CFM_FACE | CFM_CHARSET | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    format.crTextColor = colour;
    format.yHeight = 200;
    format.bCharSet = GB2312_CHARSET;
    lstrcpyA(format.szFaceName, "\xcb\xce\xcc\xe5");
    return format;
}

// 512 bytes: Chinese and Latin text with ten emoticon tags, or the same bytes without tags.
std::string Message(int seed, bool pictures)
{
    std::string text;
    int tag = 0;
    while (text.size() < 512) {
        if (pictures && tag < 10 && text.size() >= static_cast<size_t>(tag) * 50 + 20) {
            char name[8];
            wsprintfA(name, "<%03d>", (seed + tag * 7) % 30 + 1);
            text += name;
            ++tag;
            continue;
        }
        text += (text.size() % 9 == 0) ? "\xc4\xe3\xba\xc3" : "chat ";
    }
    text.resize(512);
    return text;
}

class CDisplay
{
public:
    explicit CDisplay(HWND parent)
    {
        m_edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL,
                      CRect(0, 0, 420, 360), CWnd::FromHandle(parent), 1006);
        m_edit.SetBackgroundColor(FALSE, RGB(255, 255, 255));
        m_edit.SetPath(EP_RES_FOLDER, 30);
    }
    // One message as the conversation road appends it.
    void Append(int seed, bool pictures)
    {
        static const CHARFORMAT2A header = Format(0xFE0000);
        static const CHARFORMAT2A text = Format(0x000000);
        m_edit.InsertString("ann  (2010-02-02 13:15:19)\n", header);
        const std::string body = Message(seed, pictures) + "\n";
        m_edit.TranslateInsert(body.c_str(), static_cast<int>(body.size()), &text);
        m_edit.SendMessage(EM_SCROLL, SB_BOTTOM, 0);
    }
    CSkinRichEdit& Edit() { return m_edit; }

private:
    CSkinRichEdit m_edit;
};

struct tagFigures
{
    double median;
    double mean;
    double worst;
};

tagFigures Summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    return tagFigures{times[times.size() / 2], sum / static_cast<double>(times.size()), times.back()};
}

// Appends to a display of kHistory messages (of `history` kind), timing the call alone and the
// call with the repaint that follows it.
void MeasureAppends(HWND parent, bool historyPictures, bool appendPictures, const char* what)
{
    CDisplay display(parent);
    const double fillStart = Now();
    for (int i = 0; i < kHistory; ++i)
        display.Append(i, historyPictures);
    Pump();
    const double filled = Now() - fillStart;
    std::vector<double> calls, painted;
    for (int i = 0; i < kAppends; ++i) {
        const double start = Now();
        display.Append(i, appendPictures);
        const double called = Now();
        display.Edit().UpdateWindow();
        Pump();
        calls.push_back(called - start);
        painted.push_back(Now() - start);
    }
    const tagFigures call = Summarise(calls), paint = Summarise(painted);
    std::printf("%-58s append %7.1f ms median %7.1f mean %7.1f worst | with its repaint %7.1f ms median "
                "(filling the 1,000: %.0f ms)\n",
                what, call.median, call.mean, call.worst, paint.median, filled);
    std::fflush(stdout);
}

void MeasureLoad(HWND parent, bool pictures, const char* what)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "chatdisplay_bench.dat";
    double saved = 0;
    {
        CDisplay display(parent);
        for (int i = 0; i < kHistory; ++i)
            display.Append(i, pictures);
        const double start = Now();
        display.Edit().SaveMessage(path.c_str());
        saved = Now() - start;
    }
    std::vector<double> loads;
    for (int round = 0; round < 3; ++round) {
        CDisplay history(parent);
        history.Edit().ShowWindow(SW_HIDE);  // the history viewer is hidden while it loads
        const double start = Now();
        history.Edit().LoadMessage(path.c_str());
        loads.push_back(Now() - start);
    }
    const tagFigures load = Summarise(loads);
    std::printf("%-58s LoadMessage %7.0f ms median %7.0f worst (SaveMessage %.0f ms)\n", what, load.median, load.worst,
                saved);
    std::fflush(stdout);
    DeleteFileA(path.c_str());
}

}  // namespace

// No argument: every figure; "append" or "load": that group alone, each figure still beside its
// yardstick.
int main(int argc, char** argv)
{
    const std::string only = argc > 1 ? argv[1] : "";
    OleInitialize(nullptr);
    HWND window = CreateWindowExA(0, "STATIC", "chat display bench", WS_POPUP | WS_VISIBLE, 40, 40, 420, 360, nullptr,
                                  nullptr, nullptr, nullptr);
    if (only.empty() || only == "append") {
        MeasureAppends(window, true, true, "10 emoticons onto 1,000 messages with emoticons");
        MeasureAppends(window, true, false, "yardstick: plain text onto the same display");
        MeasureAppends(window, false, false, "yardstick: plain text onto 1,000 plain messages");
    }
    if (only.empty() || only == "load") {
        MeasureLoad(window, true, "a 1,000-message history with 10 emoticons each");
        MeasureLoad(window, false, "yardstick: the same history in plain text");
    }
    DestroyWindow(window);
    OleUninitialize();
    return 0;
}
