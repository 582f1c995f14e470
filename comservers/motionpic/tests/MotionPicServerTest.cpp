// The server as outside programs use it: registered by regsvr32, scripted by Wine's script host,
// and hosted in Wine's own control container window (atl.dll's AtlAxWin) on the screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ComBstr.h"
#include "ComPtr.h"
#include "MarkerColour.h"
#include "TestPictures.h"
#include "TestServer.h"
#include "TimerPump.h"
#include "WinTest.h"

using namespace motionpictest;

namespace {

#define TEST_CLSID "{16203ADA-3674-46C0-8895-EA2F1BA90421}"
#define TEST_APPID "{642FC1CA-2124-43FE-A650-2C148429710B}"
#define TEST_LIBID "{747E96E2-7286-482D-8C71-6A89186913C0}"
#define TEST_IID   "{73F0ACA8-CB53-4D0F-9BB6-8D0ECA89C21F}"

std::string WindowsPath(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// Runs a program of Wine's prefix; its exit code, or -1 when it did not end in time.
long RunProgram(const std::string& commandLine)
{
    std::unique_ptr<wintest::Process> process = wintest::Process::Start(commandLine);
    if (!process)
        return -1;
    DWORD code = 0;
    if (!process->WaitForExit(60000, &code))
        return -1;
    return static_cast<long>(code);
}

long RegisterServer(bool unregister = false)
{
    return RunProgram(std::string("regsvr32 /s ") + (unregister ? "/u " : "") + "\"" + WindowsPath(ServerPath()) +
                      "\"");
}

// Every key and value under HKEY_CLASSES_ROOT\root, as "sub\key|name=data" ("|" alone: a key).
void CollectTree(HKEY parent, const std::string& path, const std::string& relative, std::set<std::string>& rows)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    rows.insert(relative + "|");
    char name[256];
    BYTE data[1024];
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = sizeof(name), dataLength = sizeof(data) - 1, type = 0;
        if (RegEnumValueA(key, index, name, &nameLength, nullptr, &type, data, &dataLength) != ERROR_SUCCESS)
            break;
        data[dataLength] = 0;
        rows.insert(relative + "|" + name + "=" + reinterpret_cast<char*>(data));
    }
    std::vector<std::string> children;
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = sizeof(name);
        if (RegEnumKeyExA(key, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        children.push_back(name);
    }
    RegCloseKey(key);
    for (const std::string& child : children)
        CollectTree(parent, path + "\\" + child, relative.empty() ? child : relative + "\\" + child, rows);
}

std::set<std::string> Tree(const std::string& path)
{
    std::set<std::string> rows;
    CollectTree(HKEY_CLASSES_ROOT, path, "", rows);
    return rows;
}

bool KeyExists(const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

std::string Describe(const std::set<std::string>& rows)
{
    std::string text;
    for (const std::string& row : rows)
        text += "  " + row + "\n";
    return text;
}

TEST(MotionPicServerTest, Regsvr32WritesExactlyTheServersKeysAndRemovesThemAgain)
{
    ASSERT_EQ(RegisterServer(), 0) << "regsvr32 failed";
    const std::string path = WindowsPath(ServerPath());
    const std::map<std::string, std::set<std::string>> expected = {
        {"AppID\\" TEST_APPID, {"|", "|=motionpic"}},
        {"AppID\\motionpic.DLL", {"|", "|AppID=" TEST_APPID}},
        {"motionpic.Cmotionpic.1", {"|", "|=Cmotionpic Class", "CLSID|", "CLSID|=" TEST_CLSID, "Insertable|"}},
        {"motionpic.Cmotionpic",
         {"|", "|=Cmotionpic Class", "CLSID|", "CLSID|=" TEST_CLSID, "CurVer|", "CurVer|=motionpic.Cmotionpic.1"}},
        {"CLSID\\" TEST_CLSID,
         {"|",
          "|=Cmotionpic Class",
          "|AppID=" TEST_APPID,
          "ProgID|",
          "ProgID|=motionpic.Cmotionpic.1",
          "VersionIndependentProgID|",
          "VersionIndependentProgID|=motionpic.Cmotionpic",
          "Programmable|",
          "InprocServer32|",
          "InprocServer32|=" + path,
          "InprocServer32|ThreadingModel=Apartment",
          "Control|",
          "Insertable|",
          "ToolboxBitmap32|",
          "ToolboxBitmap32|=" + path + ", 102",
          "MiscStatus|",
          "MiscStatus|=0",
          "MiscStatus\\1|",
          "MiscStatus\\1|=131473",
          "TypeLib|",
          "TypeLib|=" TEST_LIBID,
          "Version|",
          "Version|=1.0"}},
    };
    for (const auto& [key, rows] : expected) {
        std::set<std::string> found = Tree(key);
        // The DLL's path may come back in another case from the loader.
        std::set<std::string> foundLower, expectedLower;
        for (std::string row : found)
            foundLower.insert(CharLowerA(&row[0]));
        for (std::string row : rows)
            expectedLower.insert(CharLowerA(&row[0]));
        EXPECT_EQ(foundLower, expectedLower) << key << ": got\n" << Describe(found) << "expected\n" << Describe(rows);
    }
    EXPECT_TRUE(KeyExists("TypeLib\\" TEST_LIBID "\\1.0")) << "the type library was not registered";
    EXPECT_TRUE(KeyExists("Interface\\" TEST_IID)) << "ICmotionpic was not registered with the type library";

    ASSERT_EQ(RegisterServer(true), 0) << "regsvr32 /u failed";
    for (const auto& entry : expected)
        EXPECT_FALSE(KeyExists(entry.first)) << entry.first << " is still there after /u";
    EXPECT_FALSE(KeyExists("TypeLib\\" TEST_LIBID)) << "the type library is still registered after /u";
    EXPECT_FALSE(KeyExists("Interface\\" TEST_IID)) << "ICmotionpic is still registered after /u";
}

// Registers the server for one test and removes it after.
class RegisteredServerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(RegisterServer(), 0) << "regsvr32 failed"; }
    void TearDown() override { RegisterServer(true); }
};

TEST_F(RegisteredServerTest, WinesScriptHostRoundTripsUserData)
{
    // The script file is in the ANSI code page (GBK here, as this file's literals are), the way
    // a script host reads it. Success is exit code 10: Wine's script host ends with 0 after a
    // script error, so 0 proves nothing.
    const char script[] = "Set picture = CreateObject(\"motionpic.Cmotionpic\")\r\n"
                          "text = \"玩家 room 8\"\r\n"
                          "picture.SetUserData text\r\n"
                          "Dim back\r\n"
                          "picture.GetUserData back\r\n"
                          "If back = text Then WScript.Quit 10 Else WScript.Quit 3\r\n";
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    std::string file = std::string(folder) + "motionpic_userdata.vbs";
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(out != nullptr);
    std::fputs(script, out);
    std::fclose(out);
    long code = RunProgram("cscript //nologo \"" + file + "\"");
    DeleteFileA(file.c_str());
    EXPECT_EQ(code, 10) << "got exit code " << code
                        << ", expected 10 (3: the text came back changed, 0: a script error)";
}

// ---- hosted in Wine's control container ----------------------------------------------------

constexpr COLORREF kContainerColour = RGB(0x33, 0x99, 0xFF);

class HostedControlTest : public RegisteredServerTest
{
protected:
    void SetUp() override
    {
        RegisteredServerTest::SetUp();
        OleInitialize(nullptr);
        m_atl = LoadLibraryA("atl.dll");
        ASSERT_TRUE(m_atl != nullptr) << "Wine's atl.dll is missing";
        auto init = reinterpret_cast<BOOL(WINAPI*)()>(GetProcAddress(m_atl, "AtlAxWinInit"));
        m_getControl = reinterpret_cast<HRESULT(WINAPI*)(HWND, IUnknown**)>(GetProcAddress(m_atl, "AtlAxGetControl"));
        ASSERT_TRUE(init && m_getControl);
        // Wine answers FALSE once the class exists: registered for the process, once.
        static const bool registered = init();
        ASSERT_TRUE(registered);
        m_container = std::make_unique<wintest::TestWindow>(
            "motionpic container", 300, 160, [](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT* result) {
                if (message != WM_ERASEBKGND)
                    return false;
                RECT client;
                GetClientRect(window, &client);
                HBRUSH brush = CreateSolidBrush(kContainerColour);
                FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
                DeleteObject(brush);
                *result = 1;
                return true;
            });
        ShowWindow(m_container->Handle(), SW_SHOW);
        UpdateWindow(m_container->Handle());
    }
    void TearDown() override
    {
        for (CComPtr<ICmotionpic>& control : m_controls) {
            if (control)
                control->StopPlay();
            control.Release();
        }
        for (HWND host : m_hosts)
            DestroyWindow(host);
        m_container.reset();
        wintest::PumpMessages(50);
        RegisteredServerTest::TearDown();
    }

    // A control in a container window at (x, y) of the test window, showing `picture`.
    ICmotionpic* Host(int x, int y, const char* picture)
    {
        HWND host = CreateWindowExA(0, "AtlAxWin", "motionpic.Cmotionpic", WS_CHILD | WS_VISIBLE, x, y, 40, 30,
                                    m_container->Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!host)
            return nullptr;
        m_hosts.push_back(host);
        CComPtr<IUnknown> unknown;
        if (FAILED(m_getControl(host, unknown.Receive())) || !unknown)
            return nullptr;
        CComPtr<ICmotionpic> control;
        unknown->QueryInterface(IID_ICmotionpic, control.ReceiveVoid());
        if (!control)
            return nullptr;
        CComBSTR name(PicturePath(picture).c_str());
        control->SetGifFileName(name.Get());
        m_controls.push_back(control);
        return control;
    }

    // The on-screen colour at point (x, y) of the test window's client area, as 0x00RRGGBB.
    unsigned ScreenPixel(int x, int y) const
    {
        POINT point{x, y};
        ClientToScreen(m_container->Handle(), &point);
        HDC screen = GetDC(nullptr);
        COLORREF colour = GetPixel(screen, point.x, point.y);
        ReleaseDC(nullptr, screen);
        return wintest::Rgb(colour);
    }

    HWND Container() const { return m_container->Handle(); }

private:
    HMODULE m_atl = nullptr;
    HRESULT(WINAPI* m_getControl)(HWND, IUnknown**) = nullptr;
    std::unique_ptr<wintest::TestWindow> m_container;
    std::vector<HWND> m_hosts;
    std::vector<CComPtr<ICmotionpic>> m_controls;
};

struct tagColourRun
{
    unsigned colour;
    DWORD start;
    DWORD length;
};

TEST_F(HostedControlTest, PlaysAThreeFramePictureAtItsDelaysOverTheContainersBackground)
{
    ICmotionpic* control = Host(20, 20, "three.gif");
    ASSERT_TRUE(control != nullptr) << "AtlAxWin did not host the control";
    ASSERT_EQ(control->DrawGif(0), S_OK);

    // Sample the centre of the picture while the timer runs; record when each colour appeared.
    std::vector<tagColourRun> runs;
    std::set<unsigned> corners;
    // Sampled until two whole cycles have shown (a run's length is known once the next begins);
    // a loaded machine only makes the frames show longer.
    DWORD begin = GetTickCount();
    while (runs.size() < 8 && GetTickCount() - begin < 20000) {
        wintest::PumpMessages(0);
        DWORD now = GetTickCount() - begin;
        unsigned colour = ScreenPixel(20 + 20, 20 + 15);
        corners.insert(ScreenPixel(20 + 1, 20 + 1));
        if (runs.empty() || runs.back().colour != colour) {
            if (!runs.empty())
                runs.back().length = now - runs.back().start;
            runs.push_back(tagColourRun{colour, now, 0});
        }
        Sleep(5);
    }
    std::string seen;
    for (const tagColourRun& run : runs)
        seen += wintest::Hex(run.colour) + " for " + std::to_string(run.length) + " ms\n";

    // Whole runs only (the first and the last are cut by the sampling); a length is measured
    // from one colour change seen to the next, so it carries the sampling step and the time a
    // sample takes. No frame shows shorter than its delay (the 50 ms one at least the 100 ms
    // minimum, changes only at passes 90 ms or more apart): the minimums leave that margin.
    ASSERT_GE(runs.size(), 8u) << "the picture did not animate:\n" << seen;
    const DWORD minimum[] = {60, 60, 420};
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        const tagColourRun& run = runs[i];
        int frame = -1;
        for (int f = 0; f < 3; ++f)
            if (run.colour == MarkerColour(0, f))
                frame = f;
        ASSERT_NE(frame, -1) << "got " << wintest::Hex(run.colour) << " in the picture, expected a frame's marker:\n"
                             << seen;
        EXPECT_GE(run.length, minimum[frame]) << "frame " << frame << " shown too briefly:\n" << seen;
        unsigned next = runs[i + 1].colour;
        EXPECT_EQ(next, MarkerColour(0, (frame + 1) % 3)) << "frames out of order:\n" << seen;
    }
    // The black outside the picture's ellipse shows the container.
    EXPECT_EQ(corners, std::set<unsigned>{wintest::Rgb(kContainerColour)})
        << "got " << corners.size() << " colours at the corner, first " << wintest::Hex(*corners.begin())
        << ", expected only the container's " << wintest::Hex(wintest::Rgb(kContainerColour));

    // Screenshots of two frames, each taken while it shows.
    const char* shots[] = {"motionpic_hosted_frame1", "motionpic_hosted_frame2"};
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_TRUE(wintest::WaitUntil([&] { return ScreenPixel(40, 35) == MarkerColour(0, frame); }, 10000))
            << "frame " << frame << " never showed";
        EXPECT_FALSE(wintest::SaveScreenshot(Container(), shots[frame]).empty()) << shots[frame] << " not saved";
    }
}

TEST_F(HostedControlTest, TwoHostedControlsShareOneTimerAndAOneFramePictureNeverStartsIt)
{
    ICmotionpic* first = Host(20, 20, "three.gif");
    ICmotionpic* second = Host(80, 20, "fast.gif");
    ICmotionpic* still = Host(140, 20, "one.gif");
    ASSERT_TRUE(first && second && still);
    still->DrawGif(0);
    EXPECT_EQ(PumpTimerMessages(300).messages, 0) << "a one-frame picture started the timer";
    EXPECT_EQ(ScreenPixel(140 + 12, 20 + 12), MarkerColour(2, 0))
        << "got " << wintest::Hex(ScreenPixel(152, 32)) << ": the one-frame picture is not drawn";

    first->DrawGif(0);
    second->DrawGif(0);
    std::set<unsigned> secondColours;
    const tagTimerTally playing = PumpTimerMessages(10000, [&](const tagTimerTally&) {
        secondColours.insert(ScreenPixel(80 + 20, 20 + 15));
        return secondColours.size() >= 3;
    });
    EXPECT_GE(secondColours.size(), 3u) << "the second control did not play all its frames";
    EXPECT_EQ(playing.timers.size(), 1u) << "got " << playing.timers.size() << " timers, expected one for both";

    first->StopPlay();
    const int passes = PumpTimerMessages(10000, [](const tagTimerTally& t) { return t.messages >= 2; }).messages;
    EXPECT_GE(passes, 2) << "stopping one control must leave the timer to the other";
    second->StopPlay();
    PumpTimerMessages(30);
    EXPECT_EQ(PumpTimerMessages(300).messages, 0) << "StopPlay on the last control must kill the timer";
    // A stopped control has nothing left to draw: the container shows through.
    InvalidateRect(Container(), nullptr, TRUE);
    wintest::PumpMessages(100);
    EXPECT_EQ(ScreenPixel(20 + 20, 20 + 15), wintest::Rgb(kContainerColour))
        << "got " << wintest::Hex(ScreenPixel(40, 35)) << " where a stopped control stands";
}

}  // namespace
