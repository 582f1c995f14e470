// Measuring run of the friends list with a roster of 1,000 contacts, by hand under Wine:
//   scripts/with-desktop scripts/wine-run build/winelib/messenger/windows/tests/contactlist_bench [RUNS]
// Per run, for the friend list (CMyListCtrl, fed through the window's own handlers: 1,000 roster
// entries, the roster's end and 500 presences drained in one batch) and for its yardstick, the same
// small-icon list view with plain text items (1,000 insertions and a sort):
// - first paint: from the start of the drain (or the insertions) to the end of the first full paint;
// - scrolling: one row a frame from the top to the bottom, each frame painted, as frames a second.
// Prints the medians. Targets: first paint within 200 ms, scrolling at least 30 frames a second.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "mfc/afxwin.h"

#include "CoreTestKit.h"
#include "FaceImgMgr.h"
#include "MyListCtrl.h"
#include "NameTables.h"
#include "Resource.h"
#include "SdkEventQueue.h"

namespace {

const int kContacts = 1000;
const int kWidth = 230;
const int kHeight = 480;

double NowMs()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Online (the low bit) first, then by the number in the data.
int CALLBACK ComparePlain(LPARAM a, LPARAM b, LPARAM)
{
    if ((a & 1) != (b & 1))
        return (a & 1) ? -1 : 1;
    return a < b ? -1 : (a > b ? 1 : 0);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct tagFigures
{
    double firstPaintMs = 0;
    double framesPerSecond = 0;
};

// One row a frame, each frame painted at once, until the list stops moving.
double ScrollFramesPerSecond(CListCtrl& list)
{
    list.SendMessage(WM_VSCROLL, SB_TOP, 0);
    list.UpdateWindow();
    int frames = 0;
    const double start = NowMs();
    for (;;) {
        const int before = list.GetScrollPos(SB_VERT);
        list.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
        list.UpdateWindow();
        ++frames;
        if (list.GetScrollPos(SB_VERT) == before)
            break;
    }
    const double elapsed = NowMs() - start;
    return elapsed > 0 ? 1000.0 * frames / elapsed : 0;
}

class CBenchWindow : public CWnd
{
public:
    CBenchWindow()
    {
        CreateEx(0, nullptr, "contact list bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, kWidth + 20,
                 kHeight + 20, nullptr, nullptr);
        m_images.Create(38, 38, ILC_COLOR32 | ILC_MASK, 0, 4);
        CBitmap strip;
        strip.LoadBitmap(IDB_FRIEND_IMAGES);
        m_images.Add(&strip, RGB(255, 255, 255));
    }
    ~CBenchWindow() override { DestroyWindow(); }

    // The friend list fed through the handlers of the friends window.
    tagFigures FriendList()
    {
        CMyListCtrl list;
        Place(list, 998);
        list.SetGroupName("好友");
        CNameTables names;
        names.SetGames({{7, "字牌"}});
        names.SetRooms({{5, "新手房"}});
        int menuListKind = -1;
        std::string menuAccount;
        tagListServices services;
        services.faces = &m_faces;
        services.names = &names;
        services.menuListKind = &menuListKind;
        services.menuAccount = &menuAccount;
        list.Bind(services);
        list.UpdateWindow();

        CFakeList strangers("陌生人"), blacklist("黑名单");
        CFakeView view;
        CFakeLink link;
        CLobbyReporter reporter(link);
        CFakeSession session;
        tagMessengerConfig config;
        CFriendsEvents events(list, strangers, blacklist, view, reporter, session, config);
        CSdkEventDispatcher dispatcher;
        events.Install(dispatcher);

        SdkEventQueue queue;
        for (int i = 0; i < kContacts; ++i) {
            tagContactSummary contact{"好友" + std::to_string(i), 5000 + i, i * 37, i % 100, std::to_string(i % 2)};
            queue.Push(std::make_unique<SdkRosterEntryEvent>("contact" + std::to_string(i), "好友", 0, contact, 3));
        }
        queue.Push(std::make_unique<SdkRosterDoneEvent>());
        for (int i = 0; i < kContacts; i += 2) {
            auto presence = std::make_unique<SdkPresenceEvent>("contact" + std::to_string(i));
            presence->group = "好友";
            presence->presence = 1;
            presence->nickname = "好友" + std::to_string(i);
            presence->userId = 5000 + i;
            presence->faceId = i % 100;
            presence->experience = i * 37;
            presence->gameId = 7;
            presence->roomId = 5;
            presence->valid = 1;
            queue.Push(std::move(presence));
        }

        tagFigures figures;
        const double start = NowMs();
        {
            CListsBatch batch{&list};
            dispatcher.Drain(queue);
        }
        list.UpdateWindow();
        figures.firstPaintMs = NowMs() - start;
        Pump();
        figures.framesPerSecond = ScrollFramesPerSecond(list);
        list.DestroyWindow();
        return figures;
    }

    // The yardstick: the same view with plain text items.
    tagFigures PlainList()
    {
        CListCtrl list;
        Place(list, 997);
        list.UpdateWindow();
        tagFigures figures;
        const double start = NowMs();
        list.SetRedraw(FALSE);
        for (int i = 0; i < kContacts; ++i) {
            const int item = list.InsertItem(i, ("好友" + std::to_string(i)).c_str(), 0);
            list.SetItemData(item, static_cast<DWORD_PTR>(i * 2 + (i % 2 == 0)));
        }
        list.SortItems(ComparePlain, 0);
        list.Arrange(LVA_ALIGNTOP);
        list.SetRedraw(TRUE);
        list.Invalidate();
        list.UpdateWindow();
        figures.firstPaintMs = NowMs() - start;
        Pump();
        figures.framesPerSecond = ScrollFramesPerSecond(list);
        list.DestroyWindow();
        return figures;
    }

private:
    // Either list as the friends window makes its lists.
    void Place(CListCtrl& list, UINT id)
    {
        list.Create(WS_CHILD | WS_VISIBLE | LVS_SMALLICON, CRect(10, 10, 10 + kWidth, 10 + kHeight), this, id);
        list.InsertColumn(0, "", LVCFMT_CENTER, 650);
        list.SetImageList(&m_images, LVSIL_SMALL);
    }

    CFaceImgMgr m_faces;
    CImageList m_images;
};

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    InitCommonControls();
    CBenchWindow window;
    std::vector<double> friendPaint, friendFps, plainPaint, plainFps;
    for (int run = 0; run < runs; ++run) {
        const tagFigures plain = window.PlainList();
        const tagFigures friends = window.FriendList();
        plainPaint.push_back(plain.firstPaintMs);
        plainFps.push_back(plain.framesPerSecond);
        friendPaint.push_back(friends.firstPaintMs);
        friendFps.push_back(friends.framesPerSecond);
        std::printf("run %d: friend list %.1f ms, %.1f frames/s; plain list %.1f ms, %.1f frames/s\n", run + 1,
                    friends.firstPaintMs, friends.framesPerSecond, plain.firstPaintMs, plain.framesPerSecond);
    }
    std::printf("medians of %d runs, %d contacts:\n", runs, kContacts);
    std::printf("  first full paint: friend list %.1f ms (target 200 ms), plain list %.1f ms\n", Median(friendPaint),
                Median(plainPaint));
    std::printf("  scrolling top to bottom: friend list %.1f frames/s (target 30), plain list %.1f frames/s\n",
                Median(friendFps), Median(plainFps));
    return 0;
}
